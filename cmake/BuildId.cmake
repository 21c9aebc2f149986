# The build id is the commit the tree was configured from: 40 lower-case hex
# digits, or 40 zeros outside a git checkout.
set(ORBISK_BUILD_ID "0000000000000000000000000000000000000000")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(
        COMMAND ${GIT_EXECUTABLE} rev-parse --verify -q HEAD
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        OUTPUT_VARIABLE _head
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        RESULT_VARIABLE _rc)
    string(TOLOWER "${_head}" _head)
    if(_rc EQUAL 0 AND _head MATCHES "^[0-9a-f]+$")
        string(LENGTH "${_head}" _len)
        if(_len EQUAL 40)
            set(ORBISK_BUILD_ID "${_head}")
        endif()
    endif()
endif()
message(STATUS "Build id: ${ORBISK_BUILD_ID}")
set(ORBISK_VERSION "81.3.16")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_id.cpp.in
               ${CMAKE_BINARY_DIR}/generated/build_id.cpp @ONLY)
