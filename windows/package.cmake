# Builds the release zip (cmake -P): a folder Verdantile/ with the DLL, the readme in Windows line
# ends for Notepad, and the sample patterns. Called by windows/CMakeLists.txt with DLL, README,
# PATTERNS (a list; tests/windows fails a zip without any), STAGE (scratch folder) and ZIP set.
foreach(var DLL README STAGE ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package.cmake: ${var} is not set")
  endif()
endforeach()

# A fresh folder each time, so a pattern removed from the sources leaves the zip too.
set(folder ${STAGE}/Verdantile)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${folder})
file(COPY ${DLL} ${PATTERNS} DESTINATION ${folder})

file(READ ${README} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${folder}/readme.txt "${text}")

file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip Verdantile
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package.cmake: making ${ZIP} failed (${result})")
endif()
