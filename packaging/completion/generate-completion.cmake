# Writes the bash completion of one program from what its --help prints, so the
# completion never drifts from the program.
#   cmake -DPROGRAM=path/to/program -DCOMMAND=name -DTEMPLATE=completion.bash.in -DOUTPUT=file -P generate-completion.cmake
#
# What it reads in the help text:
# - an option line: indented, starting with "-": "  --log FILE  text", "  -h, --help  text",
#   "  --discover-port <port>  text"; the word after the option names is its value when it is
#   written in capitals or <angle brackets> (a free value; FILE and DEVICE complete file names)
#   or as choices "ascii|3964r";
# - a value list: a line naming "for --OPTION" followed by two-space indented lines that each
#   start with one of the option's values (vantrel-cli's named requests).
cmake_minimum_required(VERSION 3.25)

foreach(input PROGRAM COMMAND TEMPLATE OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "generate-completion: -D${input}= is missing")
  endif()
endforeach()

# Words that go into the script unquoted must be plain.
function(require_plain_word word)
  if(NOT word MATCHES "^[-A-Za-z0-9_.]+$")
    message(FATAL_ERROR "generate-completion: '${word}' in ${COMMAND} --help is no plain word")
  endif()
endfunction()

# The help text as a list of lines. Semicolons and square brackets would break CMake's
# lists; neither matters to what is read here.
function(help_lines text out)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Options, and for each option that takes a value the kind of value:
# "files", "free" or the choices separated by spaces.
function(read_options lines options_out)
  set(options "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^ +(-[-A-Za-z0-9]+(, -[-A-Za-z0-9]+)*)( ([^ ]+))?")
      continue()
    endif()
    string(REPLACE ", " ";" names "${CMAKE_MATCH_1}")
    set(value "${CMAKE_MATCH_4}")
    set(kind "")
    if(value MATCHES "^[a-z0-9]+(\\|[a-z0-9]+)+$")
      string(REPLACE "|" " " kind "${value}")
    elseif(value MATCHES "^(FILE|DEVICE)$")
      set(kind "files")
    elseif(value MATCHES "^([A-Z]|<)")
      set(kind "free")
    endif()
    foreach(name IN LISTS names)
      require_plain_word("${name}")
      list(APPEND options "${name}")
      set(value_of_${name} "${kind}" PARENT_SCOPE)
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES options)
  set(${options_out} "${options}" PARENT_SCOPE)
endfunction()

# Value lists: "... for --request, ..." then "  select-pset:PSET   0018 ...".
function(read_value_lists lines listed_out)
  set(listed "")
  set(option "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[^ ].* for (--[-a-z0-9]+)")
      set(option "${CMAKE_MATCH_1}")
      list(APPEND listed "${option}")
      set(words_of_${option} "")
    elseif(option AND line MATCHES "^  ([a-z0-9][-a-z0-9]*)")
      require_plain_word("${CMAKE_MATCH_1}")
      list(APPEND words_of_${option} "${CMAKE_MATCH_1}")
    elseif(option AND line STREQUAL "")
      set(option "")
    endif()
  endforeach()
  foreach(option IN LISTS listed)
    list(JOIN words_of_${option} " " words)
    set(words_of_${option} "${words}" PARENT_SCOPE)
  endforeach()
  set(${listed_out} "${listed}" PARENT_SCOPE)
endfunction()

set(ENV{QT_QPA_PLATFORM} offscreen)  # the desktop program opens a QApplication before it prints its help
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate-completion: ${PROGRAM} --help failed (${status})")
endif()
help_lines("${help}" lines)
read_options("${lines}" options)
read_value_lists("${lines}" listed)
if(NOT options)
  message(FATAL_ERROR "generate-completion: found no options in ${COMMAND} --help")
endif()

set(files_options "")
set(free_options "")
set(VALUE_CASES "")
foreach(option IN LISTS options)
  set(kind "${value_of_${option}}")
  if(option IN_LIST listed)
    set(kind "${words_of_${option}}")
  endif()
  if(kind STREQUAL "files")
    list(APPEND files_options "${option}")
  elseif(kind STREQUAL "free")
    list(APPEND free_options "${option}")
  elseif(kind)
    string(APPEND VALUE_CASES "        ${option}) COMPREPLY=($(compgen -W '${kind}' -- \"$cur\")); return ;;\n")
  endif()
endforeach()
if(files_options)
  list(JOIN files_options "|" pattern)
  string(APPEND VALUE_CASES
         "        ${pattern}) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n")
endif()
# Values that cannot be guessed: the word still is the option's, so no option is offered for it.
if(free_options)
  list(JOIN free_options "|" pattern)
  string(APPEND VALUE_CASES "        ${pattern}) return ;;\n")
endif()

list(JOIN options " " OPTIONS)
string(MAKE_C_IDENTIFIER "_${COMMAND}" FUNCTION)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
