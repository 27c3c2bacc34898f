# The data the program carries: the skin, the pictures and the icon.
file(GLOB_RECURSE PARVIX_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/pictures/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/skin/*.qss)
qt_add_resources(parvix_ui parvix_resources
    PREFIX /
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/resources
    FILES ${PARVIX_RESOURCE_FILES})

# The pictures the program shows at start, drawn here at exactly the sizes it asks for then
# (the window definitions' sizes), so that the start neither parses SVG nor loads the fonts
# the pictures' texts use. The program looks for a picture here first and draws the SVG at
# any other size. Each entry is PATH@WIDTHxHEIGHT, the path under resources/.
set(PARVIX_PREDRAWN_PICTURES
    pictures/splash.svg@590x336          # SplashWindow's background, at the window's size
    pictures/mapleleaf.svg@16x16         # MainWindow's icon, at each icon size
    pictures/mapleleaf.svg@32x32
    pictures/mapleleaf.svg@48x48)
# The toolbar's image list, every picture at the toolbar's 16x16.
file(GLOB PARVIX_TOOLBAR_PICTURES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/resources
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/pictures/toolbar/*.svg)
foreach(picture ${PARVIX_TOOLBAR_PICTURES})
    list(APPEND PARVIX_PREDRAWN_PICTURES ${picture}@16x16)
endforeach()

add_executable(parvix_predraw ${CMAKE_CURRENT_LIST_DIR}/predraw.cpp src/windowing/svgdrawing.cpp)
target_include_directories(parvix_predraw PRIVATE src/windowing)
target_compile_options(parvix_predraw PRIVATE ${PARVIX_COMPILE_OPTIONS})
target_link_libraries(parvix_predraw PRIVATE Qt6::Gui Qt6::Svg)
set(PARVIX_PREDRAWN_DIR ${CMAKE_BINARY_DIR}/predrawn)
set(PARVIX_PREDRAWN_FILES)
set(PARVIX_PREDRAWN_SOURCES)
foreach(entry ${PARVIX_PREDRAWN_PICTURES})
    string(REGEX REPLACE "@.*$" "" picture ${entry})
    list(APPEND PARVIX_PREDRAWN_FILES ${PARVIX_PREDRAWN_DIR}/${entry})
    list(APPEND PARVIX_PREDRAWN_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/resources/${picture})
endforeach()
list(REMOVE_DUPLICATES PARVIX_PREDRAWN_SOURCES)
add_custom_command(OUTPUT ${PARVIX_PREDRAWN_FILES}
    COMMAND parvix_predraw ${PARVIX_PREDRAWN_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/resources ${PARVIX_PREDRAWN_PICTURES}
    DEPENDS parvix_predraw ${PARVIX_PREDRAWN_SOURCES}
    COMMENT "Drawing the start-up pictures" VERBATIM)
# Uncompressed: the program takes the pixels straight from the executable's memory.
qt_add_resources(parvix_ui parvix_predrawn
    PREFIX /predrawn
    BASE ${PARVIX_PREDRAWN_DIR}
    OPTIONS --no-compress
    FILES ${PARVIX_PREDRAWN_FILES})
