#include "title/title_window.h"

#include "assets/asset_pictures.h"
#include "render/geometry.h"

namespace moza {

FrmOpen::FrmOpen()
    : pctTile(LoadAssetPicture(AssetPicture::kTiles)),
      pctBot(LoadAssetPicture(AssetPicture::kFaces)),
      pctOpBut(LoadAssetPicture(AssetPicture::kDialogFaces)),
      pctPNo(LoadAssetPicture(AssetPicture::kPlates)),
      pctPp(LoadAssetPicture(AssetPicture::kCorner)),
      pctBack(LoadAssetPicture(AssetPicture::kModeBack)),
      pctHeBack(LoadAssetPicture(AssetPicture::kHelpPage)),
      pctOpback(LoadAssetPicture(AssetPicture::kOptionBack)),
      pctJob(kCanvasWidth, kCanvasHeight) {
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
