# Install step, run first: notes which of the folders the installation writes into do
# not exist yet, so that uninstalling removes exactly those again (when empty). Folders
# noted by an earlier installation into the same prefix stay noted.
# In: FIELDVIEW_DOC_DIR, FIELDVIEW_INSTALL_DIRS (relative to the prefix, parents included).
# Out: FIELDVIEW_NEW_DIRS, absolute, for keep_manifest.cmake.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(record "${root}/${FIELDVIEW_DOC_DIR}/install_directories.txt")
set(FIELDVIEW_NEW_DIRS "")
if(EXISTS "${record}")
  file(STRINGS "${record}" FIELDVIEW_NEW_DIRS)
endif()
foreach(dir IN LISTS FIELDVIEW_INSTALL_DIRS)
  if(NOT IS_DIRECTORY "${root}/${dir}")
    list(APPEND FIELDVIEW_NEW_DIRS "${root}/${dir}")
  endif()
endforeach()
list(REMOVE_DUPLICATES FIELDVIEW_NEW_DIRS)
