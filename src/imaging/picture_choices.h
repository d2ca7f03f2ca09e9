// The pieces the reduced picture and the prepared movie picture are made with, shared by the
// functions that make them alone and the one that makes both from one decoding.
#pragma once

#include <filesystem>

#include "base/result.h"
#include "imaging/load_picture.h"
#include "imaging/photo_decoder.h"
#include "imaging/prepare_movie_picture.h"
#include "imaging/size_plan.h"

namespace lumiframe::imaging {

// Refuses a name that does not end like a photo's (kUnsupported).
base::Status CheckPhotoName(const std::filesystem::path& path);

// The reduced picture's size (PlanPictureSize); reductionRatio receives the plan's ratio.
SizeChoice ReducedPictureChoice(float& reductionRatio);

// The reduced picture of a photo decoded at ReducedPictureChoice's size.
base::Result<ReducedPicture> ToReducedPicture(const vips::VImage& picture, PixelSize upright,
                                              float reductionRatio);

// The prepared picture's size (PlanPreparedSize); planned receives the plan.
SizeChoice PreparedPictureChoice(int percent, int frameWidth, int frameHeight,
                                 PreparedSize& planned);

// Writes the prepared picture's JPEG at outputPath; on failure nothing is left there.
base::Result<PreparedPicture> SavePreparedPicture(const vips::VImage& picture,
                                                  const PreparedSize& planned,
                                                  const std::filesystem::path& outputPath);

}  // namespace lumiframe::imaging
