target_include_directories(parvix_core PUBLIC src/forms)
target_sources(parvix_core PRIVATE
    src/forms/windowdefinitions.h
    src/forms/mainwindowform.cpp
    src/forms/smallwindowforms.cpp
    src/forms/insertwindowforms.cpp
    src/forms/snippettable.cpp
)
