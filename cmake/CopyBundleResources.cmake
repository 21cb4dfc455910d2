# Fills the bundle's resources folder with the shipped settings, copied only where the folder
# has none yet, so a rebuild keeps the user's. The help documents are built into it.
file(MAKE_DIRECTORY "${DST}")
file(GLOB settings RELATIVE "${SETTINGS}" "${SETTINGS}/*")
foreach(name IN LISTS settings)
  if(NOT EXISTS "${DST}/${name}")
    file(COPY "${SETTINGS}/${name}" DESTINATION "${DST}")
  endif()
endforeach()
