# Writes the tags file of a Vim help file, as :helptags would: a line
# "TAG<Tab>FILE<Tab>/*TAG*" for each *TAG* that stands between blanks or at
# a line's ends, sorted. Run as cmake -DHELP=doc/NAME.txt -DOUTPUT=tags -P.
file(STRINGS ${HELP} lines)
get_filename_component(name ${HELP} NAME)
set(entries)
foreach(line IN LISTS lines)
    string(REGEX MATCHALL "(^|[ \t])\\*[^ \t*|]+\\*([ \t]|$)" found "${line}")
    foreach(tag IN LISTS found)
        string(STRIP "${tag}" tag)
        string(REGEX REPLACE "^\\*(.*)\\*$" "\\1" tag "${tag}")
        list(APPEND entries "${tag}\t${name}\t/*${tag}*")
    endforeach()
endforeach()
list(SORT entries)
list(JOIN entries "\n" text)
file(WRITE ${OUTPUT} "${text}\n")
