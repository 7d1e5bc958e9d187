# The author's contact details and link: settings of the build, written into a
# generated header for contact_settings.cpp.
set(QV_AUTHOR_NAME "" CACHE STRING "Author name shown in the about window")
set(QV_AUTHOR_QQ "" CACHE STRING "Author's QQ number shown in the about window")
set(QV_AUTHOR_EMAIL "" CACHE STRING "Author's e-mail address shown in the about window")
set(QV_CONTACT_LINK "" CACHE STRING "Web address that the about window's contact button opens")

configure_file(contact_settings_values.h.in
  ${CMAKE_CURRENT_BINARY_DIR}/contact_settings/contact_settings_values.h @ONLY)
target_include_directories(qv_windows PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/contact_settings)
