target_include_directories(parvix_core PUBLIC src/windowing)
target_sources(parvix_ui PRIVATE
    src/windowing/formwindow.cpp
    src/windowing/formbuilder.cpp
    src/windowing/formcontrols.cpp
    src/windowing/formmenus.cpp
    src/windowing/pictures.cpp
    src/windowing/svgdrawing.cpp
    src/windowing/skinengine.cpp
    src/windowing/uilanguage.cpp
    src/windowing/userdialogs.cpp
)
