# cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P FormatCheck.cmake
# The format-check target: clang-format's dry run over the project's C++
# sources (every .h and .cpp but those of build folders, hidden folders and
# node_modules), failing when .clang-format would change any of them; the
# files it would change are named with clang-format's own messages.
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "format-check: no clang-format found (Debian's package clang-format; scripts/setup.sh installs it)")
endif()

file(GLOB tops LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(sources)
foreach(top IN LISTS tops)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${top}" OR top MATCHES "^(build|\\.)")
        continue()
    endif()
    file(GLOB_RECURSE found "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp")
    list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "/node_modules/")
# A build folder of another name holds generated sources (Tavelin_h.h).
if(BUILD_DIR)
    list(FILTER sources EXCLUDE REGEX "^${BUILD_DIR}/")
endif()
list(SORT sources)
list(LENGTH sources count)

execute_process(
    COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${sources}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "format-check: files above differ from what .clang-format gives; "
                        "clang-format -i FILE formats one")
endif()
message(STATUS "format-check: ${count} files as .clang-format has them")
