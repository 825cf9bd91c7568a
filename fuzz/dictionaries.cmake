# Writes a libFuzzer dictionary: the names (and, for settings, the defaults) of one kind of fact
# from verdantile-facts, then the hand-kept tokens that are no facts. A broadcast that takes an
# argument also gives its text with the blank after it, as a command with an argument begins.
#   cmake -DFACTS=verdantile-facts -DKIND=setting -DTOKENS=tokens.dict -DOUT=out.dict -P this
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${FACTS} ${KIND} OUTPUT_VARIABLE facts RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FACTS} ${KIND} failed: ${status}")
endif()

# Each token once, quoted and escaped as the dictionary format wants it.
set(dictionary "")
set(seen "")
macro(add_token text)
  if(NOT "${text}" IN_LIST seen)
    list(APPEND seen "${text}")
    string(REPLACE "\\" "\\\\" escaped "${text}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    string(APPEND dictionary "\"${escaped}\"\n")
  endif()
endmacro()

string(REPLACE "\n" ";" lines "${facts}")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" fields "${line}")
  list(LENGTH fields count)
  list(GET fields 1 name)
  add_token("${name}")
  if(KIND STREQUAL "setting")
    list(GET fields 3 fallback) # setting KEY TYPE DEFAULT read|read-written
    add_token("${fallback}")
  elseif(count GREATER 2)
    add_token("${name} ")
  endif()
endforeach()
if(dictionary STREQUAL "")
  message(FATAL_ERROR "${FACTS} printed no ${KIND} facts")
endif()
file(READ ${TOKENS} tokens)
file(WRITE ${OUT} "${dictionary}${tokens}")
