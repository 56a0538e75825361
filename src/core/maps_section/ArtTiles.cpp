/*
 * Runs the Add ART Tiles command. The user picks an ART file, and its byte at offset 9 becomes the
 * tile number. That number gives the target name in the game folder. A protected name is refused,
 * and an existing tile is replaced only on Yes. Then the copy happens and the outcome is reported.
 * CurrentFolderGuard restores the folder that was current before, and ArtFolder remembers where
 * the dialog finished.
 */
#include "maps_section/ArtTiles.h"

#include "platform/BusyGuard.h"
#include "platform/CurrentFolderGuard.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"
#include "session/CopyFailure.h"

namespace vt {

namespace {

// The chosen file could not be read or copied: the target keeps what it held.
void tellNotCopied(Session& session, const std::string& source, const std::string& reason) {
    // The message names the chosen file, the game folder and the reason.
    session.platform.ui.messageBox(
        CopyFailure::text(source, session.gameFolder, reason, "Your game folder was not changed."),
        session.pickMessageTitle());
}

}  // namespace

std::string ArtTiles::tileFileName(std::uint8_t number) {
    const std::string digits = std::to_string(number);
    // Pads to two digits: 42 gives "TILES042.ART" and 255 gives "TILES0255.ART".
    return "TILES0" + std::string(digits.size() < 2 ? "0" : "") + digits + ".ART";
}

void ArtTiles::addArtTiles(Session& session) {
    auto& fs = session.platform.fs;
    // Restores the prior current folder when addArtTiles returns, after the current folder has
    // been read below.
    CurrentFolderGuard keepFolder(fs);
    chooseAndCopy(session);
    // The dialog left the chosen file's folder current; after a cancel this is the
    // folder that was current before.
    const std::string current = fs.currentFolder();
    // An empty current folder leaves ArtFolder unchanged.
    if (!current.empty()) session.locations.artFolder = current;
}

void ArtTiles::chooseAndCopy(Session& session) {
    auto& platform = session.platform;
    auto& ui = platform.ui;
    const auto choice = chooseFile(platform, OpenFileRequest{session.locations.artFolder, "*.art",
                                                             "Locate ART File...", "*.art"});
    // Cancelling the dialog copies nothing.
    if (!choice) return;

    BusyGuard busy(ui, Window::Maps);
    const std::string& source = choice->path;
    std::string header;
    // Reads one byte at offset 9.
    if (const IoResult read = platform.fs.readAt(source, 9, 1, header); !read) {
        tellNotCopied(session, source, read.reason);
        return;
    }
    // A file of ten bytes or fewer yields no byte at offset 9.
    if (header.empty()) {
        ui.messageBox(source +
                          " is too short to be an ART file: it holds no tile number, so Vantrel "
                          "did not copy it.",
                      session.pickMessageTitle());
        return;
    }

    // The cast gives values 0 to 255 even where char is signed.
    const std::string name = tileFileName(static_cast<std::uint8_t>(header[0]));
    const std::string target = joinPath(session.gameFolder, name);
    // Protected names are checked before the existence prompt, so the user is never offered to
    // overwrite one.
    if (session.limitList.isDeLimited(name)) {
        ui.messageBox("Vantrel will not overwrite DeLimited Items.  If you want to replace " +
                          Windows1252::toUpperUtf8(name) + ", then you'll have to remove " +
                          Windows1252::toUpperUtf8(name) + " from your DeLimiter List.",
                      session.pickMessageTitle());
        return;
    }
    if (platform.fs.fileExists(target)) {
        const Answer answer = ui.messageBox(
            "Another Tile with the same name was found in your Duke Folder.  Would you like to "
            "overwrite it with this new selection?\r\rRemember to always make backups of "
            "important files!",
            session.pickMessageTitle(), Buttons::YesNo, Answer::Yes);
        // Only an explicit Yes continues; any other answer leaves the existing tile in place.
        if (answer != Answer::Yes) return;
    }
    if (const IoResult copied = platform.fs.copyFile(source, target); !copied) {
        tellNotCopied(session, source, copied.reason);
        return;
    }
    ui.messageBox("Copied... \r" + source + "\r\rSaved As...\r" + target,
                  session.pickMessageTitle());
}

}  // namespace vt
