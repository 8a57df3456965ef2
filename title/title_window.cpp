#include "title/title_window.h"

#include "assets/asset_pictures.h"
#include "render/geometry.h"

namespace moza {

namespace {

// What makes a sheet: a copy of the pixels of its embedded picture.
std::function<Surface()> Loader(AssetPicture picture) {
  return [picture] { return LoadAssetPicture(picture); };
}

}  // namespace

FrmOpen::FrmOpen()
    : pctTile(Loader(AssetPicture::kTiles)),
      pctBot(Loader(AssetPicture::kFaces)),
      pctOpBut(Loader(AssetPicture::kDialogFaces)),
      pctPNo(Loader(AssetPicture::kPlates)),
      pctPp(Loader(AssetPicture::kCorner)),
      pctBack(Loader(AssetPicture::kModeBack)),
      pctHeBack(Loader(AssetPicture::kHelpPage)),
      pctOpback(Loader(AssetPicture::kOptionBack)),
      pctJob([] { return Surface(kCanvasWidth, kCanvasHeight); }) {
  window.backColor = kGrey;
  window.controls = {&pctOpen, &pctCStart, &pctCOption, &pctCMake, &pctCHelp,
                     &pctCEnd, &pctBigS0,  &pctBigS1,   &pctBigS2, &pctBigS3};
  // The title picture and the medals show pictures of their own.
  pctOpen.image = LoadAssetPicture(AssetPicture::kTitle);
  const Surface medal = LoadAssetPicture(AssetPicture::kMedal);
  for (Control* m : medals)
    m->image = medal;
}

}  // namespace moza
