// Project file: an album saved as an ".lmf" XML text, and read back from one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/progress.h"
#include "base/report.h"
#include "base/result.h"
#include "doc/album.h"
#include "xml/xml_node.h"

namespace lumiframe::doc {

// The message the progress display shows while photos load.
inline constexpr char kLoadingMessage[] = "Loading...\n\nPlease wait";
// What the GUI shows when ReadProject fails with kInvalidInput, above the reason.
inline constexpr char kInvalidProjectMessage[] = "Invalid Lumiframe project file!";
// Larger files are refused as invalid before they are parsed, so a stray huge file cannot take
// the memory of a tree many times its size; a real project is a few hundred bytes a slide.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t{64} << 20;

// Gives a slide the reduced picture of the photo at slide.path; tests pass a stub. It is called
// from several threads at once, each time for another slide.
using SlidePictureLoader = std::function<base::Status(Slide&)>;

// The album as a project file holds it: its element tree, and that tree's text.
std::unique_ptr<xml::XmlNode> ProjectTree(const Album& album);
std::string ProjectText(const Album& album);

// Writes the album's project text to path, atomically: the text goes to a new file beside the
// target, is flushed to the disk and then renamed over the target, so a failure at any point
// (the folder is missing, the disk is full, the program dies) leaves an existing file as it was.
// A new file gets the usual rights of new files; a replaced one keeps its permission bits. On
// failure the temporary file is removed and a kIo error names the path and the reason. The
// modified flag is the editor's to clear (Editor::MarkSaved).
base::Status WriteProject(const Album& album, const std::filesystem::path& path);

// Reads the project at path into album, replacing it by a new album with the file's slides, and
// with the settings the file names over the settings album had. A slide whose photo the loader
// cannot load is kept with every value the file gives it and no picture, so saving the album keeps
// it, and named in a warning: "Slide 3: " and the loader's reason, in album order. Slide and
// transition lengths are brought into xml::kSecondsRange. While slides load, progress shows
// kLoadingMessage and advances once a slide; a cancel keeps the slides loaded so far. On success
// the first slide is selected and the album is unmodified. A failure leaves the album untouched
// and says why: kIo when the file could not be opened or read (the system's reason),
// kInvalidInput when it is not a project (malformed, another program's, or larger than
// kMaxProjectFileBytes). Pictures load on `workers` threads (0: one per core); the album is the
// same for any number.
base::StatusReport ReadProject(Album& album, const std::filesystem::path& path,
                               base::Progress& progress, const SlidePictureLoader& loadPicture,
                               int workers = 0);

}  // namespace lumiframe::doc
