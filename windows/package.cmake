# Builds the release zip (cmake -P): a folder Verdantile/ with the DLL, and the text files a user
# opens in Notepad in Windows line ends: the readme, the licence, a sample settings file and the
# sample patterns (the repository keeps them with Unix line ends). Called by
# windows/CMakeLists.txt with DLL, README, LICENSE, SETTINGS, PATTERNS (the files
# patterns/library.list names, as patterns/CMakeLists.txt reads them; tests/windows checks the
# zip against that list), STAGE (scratch folder) and ZIP set.
foreach(var DLL README LICENSE SETTINGS STAGE ZIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package.cmake: ${var} is not set")
  endif()
endforeach()

if(NOT PATTERNS)
  message(FATAL_ERROR "package.cmake: PATTERNS is empty")
endif()

# A fresh folder each time, so a pattern removed from the sources leaves the zip too.
set(folder ${STAGE}/Verdantile)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${folder})
file(COPY ${DLL} DESTINATION ${folder})

function(copy_with_crlf source target)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${target} "${text}")
endfunction()

copy_with_crlf(${README} ${folder}/readme.txt)
copy_with_crlf(${LICENSE} ${folder}/LICENSE.txt)
copy_with_crlf(${SETTINGS} ${folder}/Verdantile.rc)
foreach(pattern ${PATTERNS})
  get_filename_component(name ${pattern} NAME)
  copy_with_crlf(${pattern} ${folder}/${name})
endforeach()

file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip Verdantile
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "package.cmake: making ${ZIP} failed (${result})")
endif()
