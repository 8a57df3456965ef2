#include "title/title_window.h"

#include "assets/asset_pictures.h"
#include "render/geometry.h"

namespace moza {

namespace {

std::function<Surface()> Decode(AssetPicture picture) {
  return [picture] { return LoadAssetPicture(picture); };
}

}  // namespace

FrmOpen::FrmOpen()
    : pctTile(Decode(AssetPicture::kTiles)),
      pctBot(Decode(AssetPicture::kFaces)),
      pctOpBut(Decode(AssetPicture::kDialogFaces)),
      pctPNo(Decode(AssetPicture::kPlates)),
      pctPp(Decode(AssetPicture::kCorner)),
      pctBack(Decode(AssetPicture::kModeBack)),
      pctHeBack(Decode(AssetPicture::kHelpPage)),
      pctOpback(Decode(AssetPicture::kOptionBack)),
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
