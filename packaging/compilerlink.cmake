# SPDX-License-Identifier: GPL-3.0-or-later
# Part of the install: <prefix>/<run folder>/bin/g++.exe as a relative link to the system's
# g++, worked out from CMAKE_INSTALL_PREFIX (where the files will live) and made under
# DESTDIR (where they are staged). PARVIX_SYSTEM_GXX and PARVIX_INSTALL_RUN come from the
# install step before this one.
set(folder "${CMAKE_INSTALL_PREFIX}/${PARVIX_INSTALL_RUN}/bin")
file(RELATIVE_PATH target "${folder}" "${PARVIX_SYSTEM_GXX}")
set(link "$ENV{DESTDIR}${folder}/g++.exe")
message(STATUS "Installing: ${link} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}")
file(REMOVE "${link}")
file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
