# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# The compiler options of our own targets, as interface targets that each of
# our targets links PRIVATE: they reach our objects and programs only, never
# Qt's or GoogleTest's imported targets, and a library's users do not inherit
# them. Included by the main project and by the Windows check.
#
# TOVRATE_SANITIZE (an option of the including project) turns on
# AddressSanitizer and UndefinedBehaviorSanitizer; TOVRATE_FUZZ adds
# libFuzzer's coverage instrumentation. TOVRATE_HARDEN, below, reaches
# every target of the folder instead.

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

# TOVRATE_HARDEN (an option of the main project) hardens the release build
# as Debian's dpkg-buildflags does, with stack-clash protection besides: for
# every object and program below the including folder, so that a package
# made of the build is hardened whatever it holds. Fortification needs
# optimisation, so a Debug build leaves it out. Never with the sanitizers:
# fortified functions would bypass their checks.
if(TOVRATE_HARDEN)
  include(CheckCXXCompilerFlag)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  add_compile_definitions(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>")
  check_cxx_compiler_flag(-fstack-clash-protection tovrate_has_stack_clash_protection)
  if(tovrate_has_stack_clash_protection)
    add_compile_options(-fstack-clash-protection)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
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
