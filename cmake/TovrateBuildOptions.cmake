# The compiler options of our own targets, as interface targets that each of
# our targets links PRIVATE: they reach our objects and programs only, never
# Qt's or GoogleTest's imported targets, and a library's users do not inherit
# them. Included by the main project and by the Windows check.
#
# TOVRATE_SANITIZE (an option of the including project) turns on
# AddressSanitizer and UndefinedBehaviorSanitizer; TOVRATE_FUZZ adds
# libFuzzer's coverage instrumentation.

add_library(tovrate_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(tovrate_warnings INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>")
endif()

add_library(tovrate_sanitize INTERFACE)
if(TOVRATE_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "TOVRATE_SANITIZE needs GCC or Clang, not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  target_compile_options(tovrate_sanitize INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=address,undefined;-fno-omit-frame-pointer;-fno-sanitize-recover=undefined>")
  # Every program links the runtimes, libraries only pass them on.
  target_link_options(tovrate_sanitize INTERFACE -fsanitize=address,undefined)
endif()
# For fuzzing, our code also reports its coverage to libFuzzer.
if(TOVRATE_FUZZ)
  target_compile_options(tovrate_sanitize INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=fuzzer-no-link>")
endif()

# tovrate_check_build_options(): fails the configuration when a target that
# compiles or links does not take both interface targets above, so that a
# new target cannot silently miss the warnings or the sanitizers.
function(tovrate_check_build_options)
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(libs ${target} LINK_LIBRARIES)
      foreach(options IN ITEMS tovrate_warnings tovrate_sanitize)
        if(NOT options IN_LIST libs)
          message(FATAL_ERROR "${target} (${dir}) does not link ${options}")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
