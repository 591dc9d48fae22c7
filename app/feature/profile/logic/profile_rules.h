#pragma once

#include "app/core/bili/bili_session.h"

#include <QString>
#include <optional>

namespace varnette::app {

// What the account card and the sidebar's header show for a session.
struct ProfileAccountView {
    bool signedIn = false;
    QString name;   // the card's first line
    QString detail; // the card's second line
    QString sidebarName;
    QString faceUrl;

    friend bool operator==(const ProfileAccountView&, const ProfileAccountView&) = default;
};

ProfileAccountView profileAccountView(const std::optional<BiliSession>& session);

// The toast after a sign-out by its result.
QString logoutToastText(bool success, const std::optional<QString>& message);
// Told after the sign-out's own toast when the stored credentials could not be deleted.
QString logoutStoreFailureToastText(const QString& reason);

// The sidebar's label of a list entry: the name, then "·" and the count when the count is
// always shown or above 0.
QString sidebarEntryLabel(const QString& name, qsizetype count, bool countAlwaysShown);

// Which sidebar entries the location marks (the location is a path without its query).
struct SidebarSelection {
    bool home = false;
    bool search = false;
    bool liked = false;
    QString collectionLocation{}; // the marked own collection's location, "" for none
    bool settings = false;
    bool theme = false;

    friend bool operator==(const SidebarSelection&, const SidebarSelection&) = default;
};

SidebarSelection sidebarSelection(const QString& location);

// The path of a location without its query.
QString locationPath(const QString& location);

} // namespace varnette::app
