# With ORBISK_BUILD_FUZZ the whole tree is built with libFuzzer's coverage
# instrumentation, so that the fuzz targets of tests/fuzz are guided by the
# library code they drive; only those targets link libFuzzer itself.
if(ORBISK_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with the preset fuzz")
    endif()
    if(NOT ORBISK_BUILD_TESTS)
        message(FATAL_ERROR "The fuzz targets drive the test suite's camera stand-ins: "
                            "configure with ORBISK_BUILD_TESTS=ON")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
    message(STATUS "Fuzzing: libFuzzer targets")
endif()
