# Writes every string literal passed to TRANS, NEEDS_TRANS or translate in the listed
# sources to OUTPUT, one per line as written (escapes kept), sorted and each once. Adjacent
# literals ("one " "text") are joined as the compiler joins them.
# Run as: cmake -DSOURCES_LIST=<file of paths> -DOUTPUT=<file> -P ExtractSourceTexts.cmake

file(STRINGS "${SOURCES_LIST}" _sources)
set(_texts)
foreach(src IN LISTS _sources)
    if(NOT src)
        continue()
    endif()
    file(READ "${src}" _code)
    # Semicolons would split CMake lists: they travel as a marker.
    string(REPLACE ";" "<zv-semicolon>" _code "${_code}")
    # Escaped backslashes and quotes travel as markers, so quotes below are real ones.
    string(REPLACE "\\\\" "<zv-backslash>" _code "${_code}")
    string(REPLACE "\\\"" "<zv-quote>" _code "${_code}")
    # A call, optional blanks, "(", optional blanks and one or more adjacent literals.
    string(REGEX MATCHALL "(NEEDS_TRANS|TRANS|translate)[ \t\r\n]*\\([ \t\r\n]*\"[^\"\n]*\"([ \t\r\n]*\"[^\"\n]*\")*" _calls "${_code}")
    foreach(call IN LISTS _calls)
        string(REGEX REPLACE "^[^\"]*\"(.*)\"$" "\\1" _text "${call}")
        string(REGEX REPLACE "\"[ \t\r\n]*\"" "" _text "${_text}")
        string(REPLACE "<zv-quote>" "\\\"" _text "${_text}")
        string(REPLACE "<zv-backslash>" "\\\\" _text "${_text}")
        if(NOT _text STREQUAL "")
            list(APPEND _texts "${_text}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES _texts)
list(SORT _texts)
string(REPLACE ";" "\n" _out "${_texts}")
string(REPLACE "<zv-semicolon>" ";" _out "${_out}")
if(_texts)
    string(APPEND _out "\n")
endif()
file(WRITE "${OUTPUT}" "${_out}")
