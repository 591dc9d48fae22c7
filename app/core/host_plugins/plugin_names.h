/*
 * Defines each plug-in's lookup key once as a shared constant, so that registering and looking up
 * can't differ in spelling, and gathers the same constants in a list that keeps the registration
 * order. Being inline, they are one object however many source files include the header. The list
 * copies the strings when it is initialised, so it has to stay below them.
 */
#pragma once

#include <QString>
#include <QStringList>

// The names the host registers its twelve plug-ins under, and the application looks them up by.
namespace varnette::app::plugin_names {

// A new plug-in needs a constant here and an entry in inRegistrationOrder; the compiler doesn't
// check that the two agree.
inline const QString mediaSession = QStringLiteral("media_session");
inline const QString audioSession = QStringLiteral("audio_session");
inline const QString filePicker = QStringLiteral("file_picker");
inline const QString globalHotKeys = QStringLiteral("global_hot_keys");
inline const QString secondAudioPlayer = QStringLiteral("second_audio_player");
inline const QString nativeMediaLibraries = QStringLiteral("native_media_libraries");
inline const QString packageInfo = QStringLiteral("package_info");
inline const QString screenInfo = QStringLiteral("screen_info");
inline const QString sqliteDatabase = QStringLiteral("sqlite_database");
inline const QString tray = QStringLiteral("tray");
inline const QString urlOpener = QStringLiteral("url_opener");
inline const QString windowManager = QStringLiteral("window_manager");

// In the order the host registers them.
inline const QStringList inRegistrationOrder{mediaSession,  audioSession,      filePicker,
                                             globalHotKeys, secondAudioPlayer, nativeMediaLibraries,
                                             packageInfo,   screenInfo,        sqliteDatabase,
                                             tray,          urlOpener,         windowManager};

} // namespace varnette::app::plugin_names
