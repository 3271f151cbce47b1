# What the tests share in CMake: the environment they run in.

# Sets VAR to the environment of a test, a list for the ENVIRONMENT
# property:
#
#   rotaview_test_environment(VAR [OFFSCREEN] [SUPPRESSIONS file] [NAME=value...])
#
# OFFSCREEN puts Qt on its offscreen platform, for tests without a display;
# SUPPRESSIONS names LeakSanitizer's suppression file, for the leaks of
# system libraries that a sanitizer build of the test meets; the NAME=value
# pairs are set as given.
function(rotaview_test_environment VAR)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN" "SUPPRESSIONS" "")
  set(environment ${arg_UNPARSED_ARGUMENTS})
  if(arg_OFFSCREEN)
    list(PREPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  if(arg_SUPPRESSIONS)
    list(APPEND environment LSAN_OPTIONS=suppressions=${arg_SUPPRESSIONS})
  endif()
  set(${VAR} "${environment}" PARENT_SCOPE)
endfunction()
