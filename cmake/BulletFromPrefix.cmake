# Bullet built from source into a folder (scripts/native-bullet for the desktop, scripts/web-deps
# for the browser), under the target name the desktop's package has.
function(pm_bullet_from_prefix prefix)
  add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::BULLET INTERFACE "${prefix}/include/bullet")
  foreach(part BulletDynamics BulletCollision LinearMath)
    if(NOT EXISTS "${prefix}/lib/lib${part}.a")
      message(FATAL_ERROR "${prefix}/lib/lib${part}.a is missing")
    endif()
    target_link_libraries(PkgConfig::BULLET INTERFACE "${prefix}/lib/lib${part}.a")
  endforeach()
endfunction()
