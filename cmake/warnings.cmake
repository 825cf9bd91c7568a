# Project code builds clean with these; CI turns them into errors.
function(verdantile_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VERDANTILE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
