# The Python that cuts and checks the page's typefaces: the system's, whose fontTools comes from the fonttools package.
# Every step of the page's build runs with it, so that one interpreter serves them all.
find_program(FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND ${FONTTOOLS_PYTHON} -c "import fontTools.subset, fontTools.ttx" RESULT_VARIABLE fonttools_missing
                OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
    message(FATAL_ERROR "${FONTTOOLS_PYTHON} has no fontTools: install the package fonttools")
endif()

# velmora_find_typeface(VARIABLE FILE FOLDER PACKAGE): the system's typeface FILE in FOLDER, else the configuration
# stops, naming the Debian package that brings it.
function(velmora_find_typeface variable file folder package)
    find_file(${variable} ${file} PATHS ${folder} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${variable})
        message(FATAL_ERROR "The page's typefaces are cut from ${folder}/${file}: install the package ${package}")
    endif()
endfunction()
