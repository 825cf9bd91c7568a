# gcc's own runtimes linked into a Windows target: a Windows machine has msvcrt but none of
# them, and Wine runs our programs without a copy of the cross toolchain's DLLs beside them.
function(verdantile_static_runtime target)
  target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ -static)
endfunction()
