# Copies each shipped data file into TARGET_DIR unless a file of that name is already there.
foreach(name Moza_FD.dat Moza_PD.dat Moza_AD.dat)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${TARGET_DIR}")
    message(STATUS "placed ${name}")
  endif()
endforeach()
