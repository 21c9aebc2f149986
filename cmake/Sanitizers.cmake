# Applies the sanitizers named in ORBISK_SANITIZE to every target of the tree.
if(ORBISK_SANITIZE)
    set(_flags "")
    foreach(_s IN LISTS ORBISK_SANITIZE)
        list(APPEND _flags "-fsanitize=${_s}")
    endforeach()
    list(APPEND _flags -fno-omit-frame-pointer)
    if("undefined" IN_LIST ORBISK_SANITIZE)
        list(APPEND _flags -fno-sanitize-recover=undefined)
    endif()
    if("thread" IN_LIST ORBISK_SANITIZE)
        # ThreadSanitizer does not model the standalone fences Asio puts
        # around handler calls (g++ warns about each); the loop's own mutexes
        # order what a handler sees, and those it does model.
        add_compile_definitions(BOOST_ASIO_DISABLE_FENCED_BLOCK)
    endif()
    add_compile_options(${_flags})
    add_link_options(${_flags})
    message(STATUS "Sanitizers: ${ORBISK_SANITIZE}")
endif()
