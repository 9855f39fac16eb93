# Writes a C++ source that holds the bytes of files, each as the body of a
# function that returns them:
#   cmake -DOUTPUT=file.cpp -DHEADER=dir/Class.h -DCLASS=Class
#         -DFUNCTIONS="Name1;Name2" -DFILES="path1;path2" -P EmbedFiles.cmake
# Every byte is kept: line ends, a missing last line end, any code page.
string(REPLACE "|" ";" FUNCTIONS "${FUNCTIONS}")
string(REPLACE "|" ";" FILES "${FILES}")
set(text "// Made from the files below by cmake/EmbedFiles.cmake at build time.\n#include \"${HEADER}\"\n")
foreach(function file IN ZIP_LISTS FUNCTIONS FILES)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Sixteen bytes a line (CMake's expressions have no counted repeats).
    string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "
// ${file}
std::string ${CLASS}::${function}() {
    static const unsigned char bytes[] = {
    ${bytes}0};
    return std::string(reinterpret_cast<const char*>(bytes), ${size});
}
")
endforeach()
file(WRITE "${OUTPUT}.new" "${text}")
# Rewritten only when it changed, so that nothing rebuilds for nothing.
configure_file("${OUTPUT}.new" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.new")
