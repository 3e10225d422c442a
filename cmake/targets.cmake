# A folder is a target. Its CMakeLists.txt makes one call from this file, and its sources are the files beside it.
#
#   USES   the project's folders that it may include, as they are written in an #include: core games/cards
#   LINKS  other libraries
#   MOC    some file of the folder has a Q_OBJECT
#
# A target sees only the headers of the folders that it uses, so an include that runs up the layers does not compile.
# A library hands what it uses and links on to those that use it, unless it is given as
#
#   PRIVATE_USES, PRIVATE_LINKS   what only its sources include, and none of its headers
#
# so that a target that uses it sees only what its headers need, and names what else it includes. With
#
#   HEADERS_ALONE   each of its headers is compiled alone, with nothing but what it uses and links publicly, by a
#                   library of the build's own (TARGET_headers_alone), so that a header that leans on what another
#                   included before it, or on what the target links privately, fails the build (where that has
#                   include folders of its own: Boost's and libsodium's headers sit in the system's folder, which every
#                   target sees).

# The layers of docs/architecture.md, from the top down. A folder of src/ uses only folders of its own layer or of
# layers further down; the games stand side by side and use none of each other, and the server's rooms are layers of
# their own. Configuring fails on a use that runs up the layers, and on folders that use each other in a circle.
set(VELMORA_LAYERS
    app shell windows ads "games/belote|games/santase|games/bridge|games/sergeant_major|games/okey|games/ludo"
    games/cards games/table games/api games/rules net ui platform
    server/main server/wire server/hall server/accounts server/log protocol core)

# Adds every folder below the given ones that has a CMakeLists.txt, but those of VELMORA_LEFT_OUT, which do not
# build for this platform.
function(velmora_add_folders)
    foreach(root IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            cmake_path(GET list PARENT_PATH folder)
            cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
            if(NOT relative IN_LIST VELMORA_LEFT_OUT)
                add_subdirectory(${folder})
            endif()
        endforeach()
    endforeach()
endfunction()

# A library named after its folder: src/games/cards is games_cards, included as "games/cards/...".
# SHARED is for what the program and its plugins both use.
function(velmora_library)
    cmake_parse_arguments(PARSE_ARGV 0 arg "SHARED" "" "")
    _velmora_folder(folder target)
    if(arg_SHARED AND NOT EMSCRIPTEN)
        add_library(${target} SHARED)
    else()
        add_library(${target} STATIC)
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME velmora_${target} DEFINE_SYMBOL "" LINKER_LANGUAGE CXX)
    _velmora_set_up(${target} ${arg_UNPARSED_ARGUMENTS})
endfunction()

# A program in bin/.
function(velmora_program name)
    add_executable(${name})
    _velmora_set_up(${name} ${ARGN})
endfunction()

# A plugin at the given path below VELMORA_HOME, without its ending; CLASS names the plugin's class. Every symbol must
# resolve when it is linked. The target `plugins` builds all that belong to the product.
#
# In the browser, where a separate module costs far more than it saves, a plugin is a static library that the program
# links, and the plugin's metadata holds its path, by which the loader finds it among the program's own.
add_custom_target(plugins)
function(velmora_plugin target path)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "CLASS" "")
    cmake_path(GET path PARENT_PATH folder)
    cmake_path(GET path FILENAME name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/plugin_file/plugin.json CONTENT "{ \"file\": \"${path}\" }\n")
    if(EMSCRIPTEN)
        add_library(${target} STATIC)
        target_compile_definitions(${target} PRIVATE QT_STATICPLUGIN)
        set_property(GLOBAL APPEND PROPERTY velmora_static_plugins ${target})
        set_property(GLOBAL APPEND PROPERTY velmora_static_plugin_classes ${arg_CLASS})
    else()
        add_library(${target} MODULE)
        # Clang links the sanitizers into the program alone, so their symbols stay undefined in a plugin.
        if(NOT VELMORA_FUZZ)
            target_link_options(${target} PRIVATE LINKER:-z,defs)
        endif()
    endif()
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${VELMORA_HOME}/${folder} DEFINE_SYMBOL "")
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/plugin_file)
    _velmora_set_up(${target} MOC ${arg_UNPARSED_ARGUMENTS})
    set(product ${PROJECT_SOURCE_DIR}/src)
    cmake_path(IS_PREFIX product ${CMAKE_CURRENT_SOURCE_DIR} in_product)
    if(in_product)
        add_dependencies(plugins ${target})
    endif()
endfunction()

# Links every plugin of the product into `program`, for the browser, once all folders have declared theirs.
function(velmora_link_plugins program)
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _velmora_link_plugins ${program})")
endfunction()

function(_velmora_link_plugins program)
    get_property(plugins GLOBAL PROPERTY velmora_static_plugins)
    get_property(classes GLOBAL PROPERTY velmora_static_plugin_classes)
    set(imports "#include <QtPlugin>\n\n")
    foreach(class IN LISTS classes)
        string(APPEND imports "Q_IMPORT_PLUGIN(${class})\n")
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/linked_plugins.cpp CONTENT "${imports}")
    target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/linked_plugins.cpp)
    target_link_libraries(${program} PRIVATE ${plugins})
endfunction()

# What a test may take before it counts as hung, in seconds. It only catches a test that never ends, since every wait
# in the tests has a bound of its own, and a busy machine runs them many times slower: the slowest, a soak through the
# server, takes a few seconds optimised on an idle machine and took 531 under the sanitizers on a very busy one.
set(VELMORA_TEST_TIMEOUT 3600)

# The tests of one folder: tests/games/cards is test_games_cards. NEEDS names targets that they load or run.
# With PLAIN they run without an application object; otherwise under an offscreen one.
function(velmora_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "PLAIN;MOC;ALONE" "" "NEEDS;USES;LINKS")
    _velmora_folder(folder target)
    set(target test_${target})
    add_executable(${target})
    set_target_properties(${target} PROPERTIES AUTOMOC ${arg_MOC})
    if(arg_PLAIN)
        list(APPEND arg_LINKS GTest::gmock_main)
    else()
        list(APPEND arg_USES support/main)
    endif()
    _velmora_set_up(${target} USES ${arg_USES} LINKS ${arg_LINKS} GTest::gmock)
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()
    # ALONE: no other test runs meanwhile, for those that take away what all share, such as the database server.
    set(alone)
    if(arg_ALONE)
        set(alone RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${target} TEST_PREFIX ${folder}: DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT ${VELMORA_TEST_TIMEOUT} ${alone})
endfunction()

# The folders of all games' test players, for the USES of a tool that plays them.
function(velmora_test_players out)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests
         ${PROJECT_SOURCE_DIR}/tests/games/*/player/CMakeLists.txt)
    list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "")
    set(${out} ${lists} PARENT_SCOPE)
endfunction()

# A short soak of a game, by its name on velmora-soak's command line, and a short run of random input, as tests.
function(velmora_soak game matches)
    add_test(NAME soak:${game} COMMAND velmora-soak --game ${game} --matches ${matches} --seed 1)
    add_test(NAME soak:${game}:random-input COMMAND velmora-soak --game ${game} --random-input 2000 --seed 1)
    set_tests_properties(soak:${game} soak:${game}:random-input PROPERTIES TIMEOUT ${VELMORA_TEST_TIMEOUT})
endfunction()

# The same through the real server, without and with faults.
function(velmora_online_soak game matches)
    set(soak velmora-soak --game ${game} --matches ${matches} --seed 1 --online)
    add_test(NAME soak:${game}:online COMMAND ${soak})
    add_test(NAME soak:${game}:faults COMMAND ${soak} --faults)
    set_tests_properties(soak:${game}:online soak:${game}:faults PROPERTIES TIMEOUT ${VELMORA_TEST_TIMEOUT})
endfunction()

# The current folder's path below src/, tests/ or tools/, and the target name made of it.
function(_velmora_folder folder_out target_out)
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
    string(REGEX REPLACE "^(src|tests|tools)/" "" path ${path})
    string(REPLACE "/" "_" name ${path})
    set(${folder_out} ${path} PARENT_SCOPE)
    set(${target_out} ${name} PARENT_SCOPE)
endfunction()

function(_velmora_set_up target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "MOC;HEADERS_ALONE" "" "USES;LINKS;PRIVATE_USES;PRIVATE_LINKS")
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    target_sources(${target} PRIVATE ${sources})
    if(arg_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()

    # The target's own include root holds one link, to its folder.
    _velmora_folder(folder unused)
    set(include_root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${include_root})

    set(all_uses ${arg_USES} ${arg_PRIVATE_USES})
    _velmora_check_layers(${target} ${folder} "${all_uses}")

    list(TRANSFORM arg_USES REPLACE "/" "_")
    list(TRANSFORM arg_PRIVATE_USES REPLACE "/" "_")
    target_link_libraries(${target} PUBLIC ${arg_USES} ${arg_LINKS} PRIVATE ${arg_PRIVATE_USES} ${arg_PRIVATE_LINKS})
    if(arg_HEADERS_ALONE)
        set(public ${arg_USES} ${arg_LINKS})
        _velmora_compile_headers_alone(${target} ${folder} ${include_root} "${public}")
    endif()
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _velmora_precompile ${target})")
endfunction()

# A translation unit for each header of the folder that includes it alone, twice, with the target's public uses and
# links and no precompiled header: built with everything, it fails on a header that does not compile on its own.
function(_velmora_compile_headers_alone target folder include_root public)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
    set(units "")
    foreach(header IN LISTS headers)
        cmake_path(GET header STEM stem)
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers_alone/${stem}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${folder}/${header}\"\n#include \"${folder}/${header}\"\n")
        list(APPEND units ${unit})
    endforeach()
    add_library(${target}_headers_alone OBJECT ${units})
    target_include_directories(${target}_headers_alone PRIVATE ${include_root})
    target_link_libraries(${target}_headers_alone PRIVATE ${public})
    # Qt's own moc output is of the target, not of a header.
    set_target_properties(${target}_headers_alone PROPERTIES AUTOMOC OFF)
endfunction()

# Fails on a use that runs up the layers, and keeps the uses for the search for circles.
function(_velmora_check_layers target folder uses)
    set_property(GLOBAL APPEND PROPERTY velmora_users ${target})
    set_property(GLOBAL PROPERTY velmora_folder_${target} ${folder})
    set_property(GLOBAL PROPERTY velmora_uses_${target} ${uses})
    set(product ${PROJECT_SOURCE_DIR}/src)
    cmake_path(IS_PREFIX product ${CMAKE_CURRENT_SOURCE_DIR} in_product)
    if(NOT in_product)
        return()
    endif()
    _velmora_layer(${folder} layer rank)
    foreach(used IN LISTS uses)
        _velmora_layer(${used} used_layer used_rank)
        if(NOT used_layer STREQUAL layer AND NOT used_rank GREATER rank)
            message(SEND_ERROR "${folder} uses ${used}, which is not further down the layers of docs/architecture.md")
        endif()
    endforeach()
endfunction()

# The layer of a folder of src/, and its place in VELMORA_LAYERS.
function(_velmora_layer folder layer_out rank_out)
    set(rank 0)
    foreach(step IN LISTS VELMORA_LAYERS)
        string(REPLACE "|" ";" layers ${step})
        foreach(layer IN LISTS layers)
            if(folder STREQUAL layer OR folder MATCHES "^${layer}/")
                set(${layer_out} ${layer} PARENT_SCOPE)
                set(${rank_out} ${rank} PARENT_SCOPE)
                return()
            endif()
        endforeach()
        math(EXPR rank "${rank} + 1")
    endforeach()
    message(FATAL_ERROR "${folder} is in none of the layers of docs/architecture.md")
endfunction()

# Fails if some folders use each other in a circle, directly or through others.
function(_velmora_check_circles)
    get_property(users GLOBAL PROPERTY velmora_users)
    foreach(user IN LISTS users)
        _velmora_visit(${user} "")
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmora_check_circles)

function(_velmora_visit target path)
    get_property(state GLOBAL PROPERTY velmora_visited_${target})
    get_property(folder GLOBAL PROPERTY velmora_folder_${target})
    if(state STREQUAL "done")
        return()
    elseif(state STREQUAL "open")
        list(FIND path ${folder} start)
        list(SUBLIST path ${start} -1 circle)
        list(JOIN circle " uses " circle)
        message(SEND_ERROR "Folders use each other in a circle: ${circle} uses ${folder}")
        return()
    endif()
    set_property(GLOBAL PROPERTY velmora_visited_${target} open)
    get_property(uses GLOBAL PROPERTY velmora_uses_${target})
    foreach(used IN LISTS uses)
        string(REPLACE "/" "_" used ${used})
        _velmora_visit(${used} "${path};${folder}")
    endforeach()
    set_property(GLOBAL PROPERTY velmora_visited_${target} done)
endfunction()

# Gives a target the largest precompiled header that its libraries allow.
function(_velmora_precompile target)
    set(pending ${target})
    set(linked "")
    while(pending)
        list(POP_FRONT pending next)
        if(NOT next IN_LIST linked)
            list(APPEND linked ${next})
            if(TARGET ${next} AND NOT next MATCHES "::")
                get_target_property(more ${next} LINK_LIBRARIES)
                if(more)
                    list(APPEND pending ${more})
                endif()
            endif()
        endif()
    endwhile()
    if(GTest::gmock IN_LIST linked)
        target_compile_options(${target} PRIVATE ${VELMORA_TEST_OPTIONS})
    endif()
    if(Qt6::Widgets IN_LIST linked AND GTest::gmock IN_LIST linked)
        target_precompile_headers(${target} REUSE_FROM precompiled_widget_tests)
    elseif(Qt6::Core IN_LIST linked AND GTest::gmock IN_LIST linked)
        target_precompile_headers(${target} REUSE_FROM precompiled_core_tests)
    elseif(Qt6::Widgets IN_LIST linked)
        target_precompile_headers(${target} REUSE_FROM precompiled_widgets)
    elseif(Qt6::Core IN_LIST linked)
        target_precompile_headers(${target} REUSE_FROM precompiled_core)
    endif()
endfunction()

function(_velmora_precompiled_header name library)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <ranges> <span> <vector>
        <QHash> <QObject> <QPointer> <QRectF> <QStringList> <QUrl> <QVariant> ${ARGN})
endfunction()

set(widget_headers
    <QApplication> <QGraphicsObject> <QGraphicsScene> <QLabel> <QLayout> <QPainter> <QPushButton> <QWidget>)
_velmora_precompiled_header(precompiled_core Qt6::Core)
_velmora_precompiled_header(precompiled_widgets Qt6::Widgets ${widget_headers})

if(VELMORA_TESTS)
    find_package(GTest REQUIRED)
    _velmora_precompiled_header(precompiled_core_tests "Qt6::Core;GTest::gmock" <gmock/gmock.h>)
    _velmora_precompiled_header(precompiled_widget_tests "Qt6::Widgets;GTest::gmock" <gmock/gmock.h> ${widget_headers}
        <QComboBox> <QGraphicsProxyWidget> <QGraphicsView> <QKeyEvent> <QLineEdit> <QListWidget> <QTableWidget>)

    # Optimising a test's own code takes far longer than running it.
    set(VELMORA_TEST_OPTIONS -O0)
    target_compile_options(precompiled_core_tests PRIVATE ${VELMORA_TEST_OPTIONS})
    target_compile_options(precompiled_widget_tests PRIVATE ${VELMORA_TEST_OPTIONS})
endif()
