#pragma once

#include <QLatin1String>
#include <array>
#include <cstddef>

// Every key of the box "prefs", in one table: who owns it, the form of its text, what an
// absent key reads as, whether the owner goes through `AppSettingsStore` or the box itself,
// and whether the settings transfer carries it. Owners take their keys from here, so a key
// is spelled once.
namespace varnette::app::settings_keys {

enum class Form { text, flag, number, enumeration, json };
enum class Access { store, box };

struct Key {
    QLatin1String name;
    QLatin1String owner;
    Form form;
    // The text an absent key stands for; the owner turns it into its value.
    QLatin1String absentText;
    Access access;
    bool inTransfer = false;
    // What an export writes for the key when it is absent.
    QLatin1String transferDefault{""};
};

inline constexpr Key themeMode{
    QLatin1String("themeMode"), QLatin1String("theme"), Form::enumeration,
    QLatin1String(""),          Access::store,          true};
// Absent: the old "lightThemeVariant", then the catalogue's default theme.
inline constexpr Key themeVariant{QLatin1String("themeVariant"),
                                  QLatin1String("theme"),
                                  Form::enumeration,
                                  QLatin1String(""),
                                  Access::store,
                                  true};
// Read only: an older key that an imported settings file may still carry.
inline constexpr Key lightThemeVariant{QLatin1String("lightThemeVariant"),
                                       QLatin1String("theme"),
                                       Form::enumeration,
                                       QLatin1String(""),
                                       Access::store,
                                       true};
// Read only: only the settings import writes it.
inline constexpr Key useGlassBar{QLatin1String("app.appearance.use_glass_bar"),
                                 QLatin1String("appearance"),
                                 Form::flag,
                                 QLatin1String("true"),
                                 Access::store,
                                 true,
                                 QLatin1String("true")};
inline constexpr Key playerVolume{QLatin1String("player.volume"), QLatin1String("player"),
                                  Form::number, QLatin1String("1.0"), Access::store};
// Read only: only the settings import writes it.
inline constexpr Key allowMixWithOthers{QLatin1String("player.allow_mix_with_others"),
                                        QLatin1String("player settings"),
                                        Form::flag,
                                        QLatin1String("false"),
                                        Access::store,
                                        true,
                                        QLatin1String("false")};
inline constexpr Key audioQualityPreference{QLatin1String("player.audio_quality_preference"),
                                            QLatin1String("audio quality"),
                                            Form::enumeration,
                                            QLatin1String("auto"),
                                            Access::store,
                                            true,
                                            QLatin1String("auto")};
// Absent: the default bindings.
inline constexpr Key hotkeys{QLatin1String("desktop.hotkeys"), QLatin1String("hot keys"),
                             Form::json, QLatin1String(""), Access::store};
// Absent: no saved window state.
inline constexpr Key windowState{QLatin1String("desktop.window_state"),
                                 QLatin1String("window state"), Form::json, QLatin1String(""),
                                 Access::box};

// The session: the four credentials live in the system's credential store (a copy an older
// version left here is moved there), the others here.
inline constexpr Key biliCookie{QLatin1String("bili.cookie"), QLatin1String("session"), Form::text,
                                QLatin1String(""), Access::box};
inline constexpr Key biliSessData{QLatin1String("bili.sessdata"), QLatin1String("session"),
                                  Form::text, QLatin1String(""), Access::box};
inline constexpr Key biliJct{QLatin1String("bili.bili_jct"), QLatin1String("session"), Form::text,
                             QLatin1String(""), Access::box};
inline constexpr Key biliDedeUserId{QLatin1String("bili.dede_user_id"), QLatin1String("session"),
                                    Form::text, QLatin1String(""), Access::box};
inline constexpr Key biliRefreshToken{QLatin1String("bili.refresh_token"), QLatin1String("session"),
                                      Form::text, QLatin1String(""), Access::box};
inline constexpr Key biliMid{QLatin1String("bili.mid"), QLatin1String("session"), Form::text,
                             QLatin1String(""), Access::box};
inline constexpr Key biliUname{QLatin1String("bili.uname"), QLatin1String("session"), Form::text,
                               QLatin1String(""), Access::box};
inline constexpr Key biliFace{QLatin1String("bili.face"), QLatin1String("session"), Form::text,
                              QLatin1String(""), Access::box};
inline constexpr Key biliImgKey{QLatin1String("bili.img_key"), QLatin1String("session"), Form::text,
                                QLatin1String(""), Access::box};
inline constexpr Key biliSubKey{QLatin1String("bili.sub_key"), QLatin1String("session"), Form::text,
                                QLatin1String(""), Access::box};
inline constexpr Key biliBuvid3{QLatin1String("bili.buvid3"), QLatin1String("session"), Form::text,
                                QLatin1String(""), Access::box};
// "true" from a sign-out until the credential store has deleted the four credentials, so that a
// deletion it refused is made at the next start instead of signing the user in again.
inline constexpr Key biliCredentialsPendingRemoval{
    QLatin1String("bili.credentials_pending_removal"), QLatin1String("session"), Form::flag,
    QLatin1String("false"), Access::box};

inline constexpr Key webDavBaseUrl{QLatin1String("webdav.base_url"), QLatin1String("WebDAV backup"),
                                   Form::text, QLatin1String(""), Access::store};
inline constexpr Key webDavUsername{QLatin1String("webdav.username"),
                                    QLatin1String("WebDAV backup"), Form::text, QLatin1String(""),
                                    Access::store};
// Kept in the system's credential store, like the session's credentials.
inline constexpr Key webDavPassword{QLatin1String("webdav.password"),
                                    QLatin1String("WebDAV backup"), Form::text, QLatin1String(""),
                                    Access::store};
inline constexpr Key updateDismissedTag{QLatin1String("app.update.dismissed_tag"),
                                        QLatin1String("update check"), Form::text,
                                        QLatin1String(""), Access::box};
inline constexpr Key searchHistory{QLatin1String("search.history"), QLatin1String("search history"),
                                   Form::json, QLatin1String("[]"), Access::box};

inline constexpr std::array all{themeMode,
                                themeVariant,
                                lightThemeVariant,
                                useGlassBar,
                                playerVolume,
                                allowMixWithOthers,
                                audioQualityPreference,
                                hotkeys,
                                windowState,
                                biliCookie,
                                biliSessData,
                                biliJct,
                                biliDedeUserId,
                                biliRefreshToken,
                                biliMid,
                                biliUname,
                                biliFace,
                                biliImgKey,
                                biliSubKey,
                                biliBuvid3,
                                biliCredentialsPendingRemoval,
                                webDavBaseUrl,
                                webDavUsername,
                                webDavPassword,
                                updateDismissedTag,
                                searchHistory};

// The keys the settings transfer carries, in the order it writes them.
constexpr std::size_t transferCount() {
    std::size_t count = 0;
    for (const auto& key : all) {
        count += key.inTransfer ? 1 : 0;
    }
    return count;
}

constexpr std::array<Key, transferCount()> transferred() {
    std::array<Key, transferCount()> keys{};
    std::size_t next = 0;
    for (const auto& key : all) {
        if (key.inTransfer) {
            keys[next++] = key;
        }
    }
    return keys;
}

} // namespace varnette::app::settings_keys
