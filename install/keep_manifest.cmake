# Install step, run last: keeps the list of every file installed, and of the folders the
# installation created (record_new_directories.cmake), inside the prefix, so that
# scripts/uninstall works without the build folder. Both lists name themselves too, and
# they join the build folder's install_manifest.txt.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(manifest "${root}/${FIELDVIEW_DOC_DIR}/install_manifest.txt")
set(directories "${root}/${FIELDVIEW_DOC_DIR}/install_directories.txt")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${directories}" "${manifest}")
list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
foreach(list_file IN ITEMS directories manifest)
  message(STATUS "Installing: ${${list_file}}")
endforeach()
list(JOIN FIELDVIEW_NEW_DIRS "\n" text)
if(text)
  string(APPEND text "\n")
endif()
file(WRITE "${directories}" "${text}")
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" text)
file(WRITE "${manifest}" "${text}\n")
