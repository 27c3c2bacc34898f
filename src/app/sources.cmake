target_include_directories(parvix_core PUBLIC src/app)
target_sources(parvix_ui PRIVATE
    src/app/aboutwindow.cpp
    src/app/closing.cpp
    src/app/editcommands.cpp
    src/app/filecommands.cpp
    src/app/mainlayout.cpp
    src/app/recovery.cpp
    src/app/skin.cpp
    src/app/startup.cpp
    src/app/toolbar.cpp
    src/app/workbench.cpp
)
