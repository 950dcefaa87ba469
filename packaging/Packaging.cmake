# Install rules for what the two programs do not install themselves (desktop
# entry, icons, metainfo, man pages, licence) and the Debian package. Every versioned
# file takes PROJECT_VERSION, the number rigel-cli --version prints.
set(RIGEL_APP_ID "io.github.rigel.Rigel")
# Qt names the window "rigel", "Ламбрикс" (xprop WM_CLASS: the executable,
# then the application name). A desktop entry's StartupWMClass is ASCII, so
# it names the instance, which window trackers match as well as the class.
set(RIGEL_WM_CLASS rigel)
string(TIMESTAMP RIGEL_RELEASE_DATE "%Y-%m-%d" UTC)
set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_gen ${CMAKE_BINARY_DIR}/packaging)

configure_file(${_pkg}/rigel.desktop.in ${_gen}/${RIGEL_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/rigel.metainfo.xml.in ${_gen}/${RIGEL_APP_ID}.metainfo.xml @ONLY)

# Man pages in Russian (man/ru) and English (the default folder), each
# language from the one source of its page, compressed as Debian installs them.
find_program(RIGEL_GZIP gzip REQUIRED)
set(_man_pages rigel-cli rigel-server)
if(TARGET rigel)
  list(APPEND _man_pages rigel)
endif()
set(_man_files)
foreach(_page IN LISTS _man_pages)
  foreach(_lang ru en)
    set(_out ${_gen}/man/${_lang}/${_page}.1.gz)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${_pkg}/man/make-man.sh ${_pkg}/man/${_page}.1.in ${_lang} ${PROJECT_VERSION}
              ${RIGEL_RELEASE_DATE} ${_out}
      DEPENDS ${_pkg}/man/${_page}.1.in ${_pkg}/man/make-man.sh
      COMMENT "Man page ${_page}(1), ${_lang}")
    list(APPEND _man_files ${_out})
  endforeach()
  install(FILES ${_gen}/man/ru/${_page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
  install(FILES ${_gen}/man/en/${_page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${_man_files})

# The licence and the package's own documents, where Debian looks for them.
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/rigel)
string(TIMESTAMP RIGEL_CHANGELOG_DATE "%d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP _weekday "%w" UTC)
set(_days Sun Mon Tue Wed Thu Fri Sat)
list(GET _days ${_weekday} _day)
set(RIGEL_CHANGELOG_DATE "${_day}, ${RIGEL_CHANGELOG_DATE}")
configure_file(${_pkg}/changelog.in ${_gen}/changelog @ONLY)
add_custom_command(
  OUTPUT ${_gen}/changelog.gz
  COMMAND ${RIGEL_GZIP} -9n -c ${_gen}/changelog > ${_gen}/changelog.gz
  DEPENDS ${_gen}/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${_gen}/changelog.gz)
install(FILES ${_pkg}/copyright ${_gen}/changelog.gz DESTINATION ${_doc})
# The example list, as a workbook and as its CSV, with a word on using them.
install(FILES ${CMAKE_SOURCE_DIR}/examples/README ${CMAKE_SOURCE_DIR}/examples/crossbars.xlsx
              ${CMAKE_SOURCE_DIR}/examples/crossbars-cp1251.csv
        DESTINATION ${_doc}/examples)

# The web service's unit, not enabled: an office turns it on.
install(FILES ${_pkg}/rigel-server.service DESTINATION lib/systemd/system)

# The window's files only come with the window.
if(TARGET rigel)
  install(FILES ${_gen}/${RIGEL_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_gen}/${RIGEL_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(_size 16 24 32 48 64 128 256)
    set(_icon ${CMAKE_SOURCE_DIR}/resources/icons/rigel-${_size}.png)
    if(EXISTS ${_icon})
      install(FILES ${_icon}
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
              RENAME ${RIGEL_APP_ID}.png)
    endif()
  endforeach()
  if(EXISTS ${CMAKE_SOURCE_DIR}/resources/icons/rigel.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rigel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${RIGEL_APP_ID}.svg)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rigel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "rigel")
set(CPACK_PACKAGE_CONTACT "rigel developers <rigel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strength design of a reinforced-concrete crossbar")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/rigel/rigel")
# The summary above is the first line; CPack indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A calculator with a Russian interface for a simply supported\n"
    "reinforced-concrete crossbar (ригель) of rectangular section under a\n"
    "uniformly distributed load. It sizes the section, the bars and the\n"
    "stirrups by the original stepwise method and its 19-line report,\n"
    "checks that or any section by SP 63.13330.2018 (bending, shear, crack\n"
    "width, deflection) and designs the cheapest one that passes; writes\n"
    "the calculation note (PDF) and the working drawing КЖ (PDF, DXF, SVG,\n"
    "PNG); and designs a building's whole list of crossbars from an Excel\n"
    "workbook or CSV into CSV, a workbook, sheets and drawings.\n"
    ".\n"
    "The package holds the window (rigel), the command-line tool\n"
    "(rigel-cli) and an example list.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# Libraries come from dpkg-shlibdeps; what the window loads at run time (the
# Qt platform plugins, the fonts it registers) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET rigel)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "qt6-qpa-plugins, qt6-translations-l10n, fonts-freefont-ttf, fonts-liberation2")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
