# Run by cpack once it has made the Debian packages. CPack gives a package with a shared object
# below /usr/lib an installing and a removing script that run ldconfig. The package's modules are
# loaded by their path, so ldconfig has nothing to do for them, and a package with a removing
# script stays recorded ("rc") after it is removed, until it is purged: those two scripts, when
# they are CPack's ldconfig and nothing else, are taken out of the package again.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(unpacked ${package}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  execute_process(COMMAND dpkg-deb -R ${package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    if(EXISTS ${unpacked}/DEBIAN/${script})
      file(READ ${unpacked}/DEBIAN/${script} text)
      if(text MATCHES "^#!/bin/sh\n+set -e\n+if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n*$")
        file(REMOVE ${unpacked}/DEBIAN/${script})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group -b ${unpacked} ${package}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${unpacked})
endforeach()
