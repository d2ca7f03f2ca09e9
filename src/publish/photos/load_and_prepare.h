// LoadPictureAndPrepare: a slide's reduced picture and its movie picture from one decoding.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "imaging/load_picture.h"
#include "publish/photos/picture_request.h"
#include "publish/photos/prepared_picture_cache.h"

namespace lumiframe::publish {

// The reduced picture of request's photo, as imaging::LoadPicture gives it, with the picture
// request asks for kept in pictures, both from one decoding (imaging::LoadAndPreparePicture).
// When pictures already keeps that picture, or it cannot be made (the photo is then decoded for
// its reduced picture alone), only the reduced picture is decoded. The picture passes through
// outputPath, a fresh name, which is gone on return. Errors are LoadPicture's.
base::Result<imaging::ReducedPicture> LoadPictureAndPrepare(
    const PictureRequest& request, PreparedPictureCache& pictures,
    const std::filesystem::path& outputPath);

}  // namespace lumiframe::publish
