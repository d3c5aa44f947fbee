#include "files/DataFiles.h"

#include "files/Archive.h"

// Category c, slot s (both from 1) is entry (c - 1) * 28 + (s - 1).
const std::string g_astrStickerFiles[STICKER_FILE_COUNT] = {
    "\\data2\\s0101.dat", "\\data2\\s0102.dat", "\\data2\\s0103.dat", "\\data2\\s0104.dat",
    "\\data2\\s0105.dat", "\\data2\\s0106.dat", "\\data2\\s0107.dat", "\\data2\\s0108.dat",
    "\\data2\\s0109.dat", "\\data2\\s0110.dat", "\\data2\\s0111.dat", "\\data2\\s0112.dat",
    "\\data2\\s0113.dat", "\\data2\\s0114.dat", "\\data2\\s0115.dat", "\\data2\\s0116.dat",
    "\\data2\\s0117.dat", "\\data2\\s0118.dat", "\\data2\\s0119.dat", "\\data2\\s0120.dat",
    "\\data2\\s0121.dat", "\\data2\\s0122.dat", "\\data2\\s0123.dat", "\\data2\\s0124.dat",
    "\\data2\\s0125.dat", "\\data2\\s0126.dat", "\\data2\\s0127.dat", "\\data2\\s0128.dat",
    "\\data2\\s0201.dat", "\\data2\\s0202.dat", "\\data2\\s0203.dat", "\\data2\\s0204.dat",
    "\\data2\\s0205.dat", "\\data2\\s0206.dat", "\\data2\\s0207.dat", "\\data2\\s0208.dat",
    "\\data2\\s0209.dat", "\\data2\\s0210.dat", "\\data2\\s0211.dat", "\\data2\\s0212.dat",
    "\\data2\\s0213.dat", "\\data2\\s0214.dat", "\\data2\\s0215.dat", "\\data2\\s0216.dat",
    "\\data2\\s0217.dat", "\\data2\\s0218.dat", "\\data2\\s0219.dat", "\\data2\\s0220.dat",
    "\\data2\\s0221.dat", "\\data2\\s0222.dat", "\\data2\\s0223.dat", "\\data2\\s0224.dat",
    "\\data2\\s0225.dat", "\\data2\\s0226.dat", "\\data2\\s0227.dat", "\\data2\\s0228.dat",
    "\\data2\\s0301.dat", "\\data2\\s0302.dat", "\\data2\\s0303.dat", "\\data2\\s0304.dat",
    "\\data2\\s0305.dat", "\\data2\\s0306.dat", "\\data2\\s0307.dat", "\\data2\\s0308.dat",
    "\\data2\\s0309.dat", "\\data2\\s0310.dat", "\\data2\\s0311.dat", "\\data2\\s0312.dat",
    "\\data2\\s0313.dat", "\\data2\\s0314.dat", "\\data2\\s0315.dat", "\\data2\\s0316.dat",
    "\\data2\\s0317.dat", "\\data2\\s0318.dat", "\\data2\\s0319.dat", "\\data2\\s0320.dat",
    "\\data2\\s0321.dat", "\\data2\\s0322.dat", "\\data2\\s0323.dat", "\\data2\\s0324.dat",
    "\\data2\\s0325.dat", "\\data2\\s0326.dat", "\\data2\\s0327.dat", "\\data2\\s0328.dat",
    "\\data2\\s0401.dat", "\\data2\\s0402.dat", "\\data2\\s0403.dat", "\\data2\\s0404.dat",
    "\\data2\\s0405.dat", "\\data2\\s0406.dat", "\\data2\\s0407.dat", "\\data2\\s0408.dat",
    "\\data2\\s0409.dat", "\\data2\\s0410.dat", "\\data2\\s0411.dat", "\\data2\\s0412.dat",
    "\\data2\\s0413.dat", "\\data2\\s0414.dat", "\\data2\\s0415.dat", "\\data2\\s0416.dat",
    "\\data2\\s0417.dat", "\\data2\\s0418.dat", "\\data2\\s0419.dat", "\\data2\\s0420.dat",
    "\\data2\\s0421.dat", "\\data2\\s0422.dat", "\\data2\\s0423.dat", "\\data2\\s0424.dat",
    "\\data2\\s0425.dat", "\\data2\\s0426.dat", "\\data2\\s0427.dat", "\\data2\\s0428.dat",
    "\\data2\\s0501.dat", "\\data2\\s0502.dat", "\\data2\\s0503.dat", "\\data2\\s0504.dat",
    "\\data2\\s0505.dat", "\\data2\\s0506.dat", "\\data2\\s0507.dat", "\\data2\\s0508.dat",
    "\\data2\\s0509.dat", "\\data2\\s0510.dat", "\\data2\\s0511.dat", "\\data2\\s0512.dat",
    "\\data2\\s0513.dat", "\\data2\\s0514.dat", "\\data2\\s0515.dat", "\\data2\\s0516.dat",
    "\\data2\\s0517.dat", "\\data2\\s0518.dat", "\\data2\\s0519.dat", "\\data2\\s0520.dat",
    "\\data2\\s0521.dat", "\\data2\\s0522.dat", "\\data2\\s0523.dat", "\\data2\\s0524.dat",
    "\\data2\\s0525.dat", "\\data2\\s0526.dat", "\\data2\\s0527.dat", "\\data2\\s0528.dat",
    "\\data2\\s0601.dat", "\\data2\\s0602.dat", "\\data2\\s0603.dat", "\\data2\\s0604.dat",
    "\\data2\\s0605.dat", "\\data2\\s0606.dat", "\\data2\\s0607.dat", "\\data2\\s0608.dat",
    "\\data2\\s0609.dat", "\\data2\\s0610.dat", "\\data2\\s0611.dat", "\\data2\\s0612.dat",
    "\\data2\\s0613.dat", "\\data2\\s0614.dat", "\\data2\\s0615.dat", "\\data2\\s0616.dat",
    "\\data2\\s0617.dat", "\\data2\\s0618.dat", "\\data2\\s0619.dat", "\\data2\\s0620.dat",
    "\\data2\\s0621.dat", "\\data2\\s0622.dat", "\\data2\\s0623.dat", "\\data2\\s0624.dat",
    "\\data2\\s0625.dat", "\\data2\\s0626.dat", "\\data2\\s0627.dat", "\\data2\\s0628.dat",
    "\\data2\\s0701.dat", "\\data2\\s0702.dat", "\\data2\\s0703.dat", "\\data2\\s0704.dat",
    "\\data2\\s0705.dat", "\\data2\\s0706.dat", "\\data2\\s0707.dat", "\\data2\\s0708.dat",
    "\\data2\\s0709.dat", "\\data2\\s0710.dat", "\\data2\\s0711.dat", "\\data2\\s0712.dat",
    "\\data2\\s0713.dat", "\\data2\\s0714.dat", "\\data2\\s0715.dat", "\\data2\\s0716.dat",
    "\\data2\\s0717.dat", "\\data2\\s0718.dat", "\\data2\\s0719.dat", "\\data2\\s0720.dat",
    "\\data2\\s0721.dat", "\\data2\\s0722.dat", "\\data2\\s0723.dat", "\\data2\\s0724.dat",
    "\\data2\\s0725.dat", "\\data2\\s0726.dat", "\\data2\\s0727.dat", "\\data2\\s0728.dat",
    "\\data2\\s0801.dat", "\\data2\\s0802.dat", "\\data2\\s0803.dat", "\\data2\\s0804.dat",
    "\\data2\\s0805.dat", "\\data2\\s0806.dat", "\\data2\\s0807.dat", "\\data2\\s0808.dat",
    "\\data2\\s0809.dat", "\\data2\\s0810.dat", "\\data2\\s0811.dat", "\\data2\\s0812.dat",
    "\\data2\\s0813.dat", "\\data2\\s0814.dat", "\\data2\\s0815.dat", "\\data2\\s0816.dat",
    "\\data2\\s0817.dat", "\\data2\\s0818.dat", "\\data2\\s0819.dat", "\\data2\\s0820.dat",
    "\\data2\\s0821.dat", "\\data2\\s0822.dat", "\\data2\\s0823.dat", "\\data2\\s0824.dat",
    "\\data2\\s0825.dat", "\\data2\\s0826.dat", "\\data2\\s0827.dat", "\\data2\\s0828.dat",
};

const std::string g_astrSheetFiles[SHEET_FILE_COUNT] = {
    "\\data2\\b0101.dat", "\\data2\\b0102.dat", "\\data2\\b0103.dat", "\\data2\\b0104.dat",
    "\\data2\\b0105.dat", "\\data2\\b0106.dat", "\\data2\\b0107.dat", "\\data2\\b0108.dat",
    "\\data2\\b0109.dat", "\\data2\\b0110.dat", "\\data2\\b0111.dat", "\\data2\\b0112.dat",
    "\\data2\\b0113.dat", "\\data2\\b0114.dat", "\\data2\\b0115.dat", "\\data2\\b0116.dat",
    "\\data2\\b0117.dat", "\\data2\\b0118.dat", "\\data2\\b0119.dat", "\\data2\\b0120.dat",
    "\\data2\\b0121.dat", "\\data2\\b0122.dat", "\\data2\\b0123.dat", "\\data2\\b0124.dat",
    "\\data2\\b0125.dat", "\\data2\\b0126.dat", "\\data2\\b0127.dat", "\\data2\\b0128.dat",
    "\\data2\\b0201.dat", "\\data2\\b0202.dat", "\\data2\\b0203.dat", "\\data2\\b0204.dat",
    "\\data2\\b0205.dat", "\\data2\\b0206.dat", "\\data2\\b0207.dat", "\\data2\\b0208.dat",
    "\\data2\\b0209.dat", "\\data2\\b0210.dat", "\\data2\\b0211.dat", "\\data2\\b0212.dat",
    "\\data2\\b0213.dat", "\\data2\\b0214.dat", "\\data2\\b0215.dat", "\\data2\\b0216.dat",
    "\\data2\\b0217.dat", "\\data2\\b0218.dat", "\\data2\\b0219.dat", "\\data2\\b0220.dat",
    "\\data2\\b0221.dat", "\\data2\\b0222.dat", "\\data2\\b0223.dat", "\\data2\\b0224.dat",
    "\\data2\\b0225.dat", "\\data2\\b0226.dat", "\\data2\\b0227.dat", "\\data2\\b0228.dat",
    "\\data2\\b0301.dat", "\\data2\\b0302.dat", "\\data2\\b0303.dat", "\\data2\\b0304.dat",
    "\\data2\\b0305.dat", "\\data2\\b0306.dat", "\\data2\\b0307.dat", "\\data2\\b0308.dat",
    "\\data2\\b0309.dat", "\\data2\\b0310.dat", "\\data2\\b0311.dat", "\\data2\\b0312.dat",
    "\\data2\\b0313.dat", "\\data2\\b0314.dat", "\\data2\\b0315.dat", "\\data2\\b0316.dat",
    "\\data2\\b0317.dat", "\\data2\\b0318.dat", "\\data2\\b0319.dat", "\\data2\\b0320.dat",
    "\\data2\\b0321.dat", "\\data2\\b0322.dat", "\\data2\\b0323.dat", "\\data2\\b0324.dat",
    "\\data2\\b0325.dat", "\\data2\\b0326.dat", "\\data2\\b0327.dat", "\\data2\\b0328.dat",
    "\\data2\\b0401.dat", "\\data2\\b0402.dat", "\\data2\\b0403.dat", "\\data2\\b0404.dat",
    "\\data2\\b0405.dat", "\\data2\\b0406.dat", "\\data2\\b0407.dat", "\\data2\\b0408.dat",
    "\\data2\\b0409.dat", "\\data2\\b0410.dat", "\\data2\\b0411.dat", "\\data2\\b0412.dat",
    "\\data2\\b0413.dat", "\\data2\\b0414.dat", "\\data2\\b0415.dat", "\\data2\\b0416.dat",
    "\\data2\\b0417.dat", "\\data2\\b0418.dat", "\\data2\\b0419.dat", "\\data2\\b0420.dat",
    "\\data2\\b0421.dat", "\\data2\\b0422.dat", "\\data2\\b0423.dat", "\\data2\\b0424.dat",
    "\\data2\\b0425.dat", "\\data2\\b0426.dat", "\\data2\\b0427.dat", "\\data2\\b0428.dat",
    "\\data2\\b0501.dat", "\\data2\\b0502.dat", "\\data2\\b0503.dat", "\\data2\\b0504.dat",
    "\\data2\\b0505.dat", "\\data2\\b0506.dat", "\\data2\\b0507.dat", "\\data2\\b0508.dat",
    "\\data2\\b0509.dat", "\\data2\\b0510.dat", "\\data2\\b0511.dat", "\\data2\\b0512.dat",
    "\\data2\\b0513.dat", "\\data2\\b0514.dat", "\\data2\\b0515.dat", "\\data2\\b0516.dat",
    "\\data2\\b0517.dat", "\\data2\\b0518.dat", "\\data2\\b0519.dat", "\\data2\\b0520.dat",
    "\\data2\\b0521.dat", "\\data2\\b0522.dat", "\\data2\\b0523.dat", "\\data2\\b0524.dat",
    "\\data2\\b0525.dat", "\\data2\\b0526.dat", "\\data2\\b0527.dat", "\\data2\\b0528.dat",
    "\\data2\\b0601.dat", "\\data2\\b0602.dat", "\\data2\\b0603.dat", "\\data2\\b0604.dat",
    "\\data2\\b0605.dat", "\\data2\\b0606.dat", "\\data2\\b0607.dat", "\\data2\\b0608.dat",
    "\\data2\\b0609.dat", "\\data2\\b0610.dat", "\\data2\\b0611.dat", "\\data2\\b0612.dat",
    "\\data2\\b0613.dat", "\\data2\\b0614.dat", "\\data2\\b0615.dat", "\\data2\\b0616.dat",
    "\\data2\\b0617.dat", "\\data2\\b0618.dat", "\\data2\\b0619.dat", "\\data2\\b0620.dat",
    "\\data2\\b0621.dat", "\\data2\\b0622.dat", "\\data2\\b0623.dat", "\\data2\\b0624.dat",
    "\\data2\\b0625.dat", "\\data2\\b0626.dat", "\\data2\\b0627.dat", "\\data2\\b0628.dat",
    "\\data2\\b0701.dat", "\\data2\\b0702.dat", "\\data2\\b0703.dat", "\\data2\\b0704.dat",
    "\\data2\\b0705.dat", "\\data2\\b0706.dat", "\\data2\\b0707.dat", "\\data2\\b0708.dat",
    "\\data2\\b0709.dat", "\\data2\\b0710.dat", "\\data2\\b0711.dat", "\\data2\\b0712.dat",
    "\\data2\\b0713.dat", "\\data2\\b0714.dat", "\\data2\\b0715.dat", "\\data2\\b0716.dat",
    "\\data2\\b0717.dat", "\\data2\\b0718.dat", "\\data2\\b0719.dat", "\\data2\\b0720.dat",
    "\\data2\\b0721.dat", "\\data2\\b0722.dat", "\\data2\\b0723.dat", "\\data2\\b0724.dat",
    "\\data2\\b0725.dat", "\\data2\\b0726.dat", "\\data2\\b0727.dat", "\\data2\\b0728.dat",
    "\\data2\\b0801.dat", "\\data2\\b0802.dat", "\\data2\\b0803.dat", "\\data2\\b0804.dat",
    "\\data2\\b0805.dat", "\\data2\\b0806.dat", "\\data2\\b0807.dat", "\\data2\\b0808.dat",
    "\\data2\\b0809.dat", "\\data2\\b0810.dat", "\\data2\\b0811.dat", "\\data2\\b0812.dat",
    "\\data2\\b0813.dat", "\\data2\\b0814.dat", "\\data2\\b0815.dat", "\\data2\\b0816.dat",
    "\\data2\\b0817.dat", "\\data2\\b0818.dat", "\\data2\\b0819.dat", "\\data2\\b0820.dat",
    "\\data2\\b0821.dat", "\\data2\\b0822.dat", "\\data2\\b0823.dat", "\\data2\\b0824.dat",
    "\\data2\\b0825.dat", "\\data2\\b0826.dat", "\\data2\\b0827.dat", "\\data2\\b0828.dat",
};

const std::string g_astrCommandButtonFiles[COMMAND_BUTTON_FILE_COUNT] = {
    "\\data2\\b0015.dat",  // 1001 quit
    "\\data2\\b0014.dat",  // 1002 print
    "\\data2\\b0001.dat",  // 1003 clear
    "\\data2\\b0003.dat",  // 1004 flip
    "\\data2\\b0016.dat",  // 1005 remove
    "\\data2\\b0012.dat",  // 1006 information
    "\\data2\\b0018.dat",  // 1007 previous scene
    "\\data2\\b0002.dat",  // 1008 next scene
};

const std::string g_astrCategoryTabFiles[CATEGORY_TAB_FILE_COUNT] = {
    "\\data2\\b0004.dat", "\\data2\\b0005.dat", "\\data2\\b0006.dat", "\\data2\\b0007.dat",
    "\\data2\\b0008.dat", "\\data2\\b0009.dat", "\\data2\\b0010.dat", "\\data2\\b0011.dat",
};

const std::string g_astrBackgroundFiles[SCENE_COUNT] = {
    "\\data2\\p0000.dat", "\\data2\\p0001.dat", "\\data2\\p0002.dat"};

const std::string g_astrSaveFiles[SCENE_COUNT] = {
    "\\save2\\buy_me.sav", "\\save2\\page01.sav", "\\save2\\page02.sav"};

const std::string g_strStartButtonFile = "\\data2\\b0013.dat";
const std::string g_strPageLabelFile = "\\data2\\b0017.dat";
const std::string g_strTitlePictureFile = "\\data2\\m0005.dat";
const std::string g_strTitlePatternFile = "\\data2\\m0001.dat";
const std::string g_strTopBottomBandsFile = "\\data2\\m0006.dat";
const std::string g_strLeftRightBandsFile = "\\data2\\m0003.dat";
const std::string g_strCornersFile = "\\data2\\m0002.dat";

bool CFileCheck::CheckOne() {
  // Present means "can be opened for reading"; the content, even the length, does not matter.
  try {
    CInArchive probe(m_strPath);
  } catch (...) {
    m_nState = 1;
    return false;
  }
  m_nState = 2;
  return true;
}

CFileListCheck::CFileListCheck(const std::string& directory, const std::string* names, int count)
    : CFileCheck(directory) {
  for (int i = 0; i < count; ++i) {
    m_strPath = m_strDirectory + names[i];
    if (!CheckOne()) break;
  }
}

CSingleFileCheck::CSingleFileCheck(const std::string& directory, const std::string& name)
    : CFileCheck(directory) {
  m_strPath = m_strDirectory + name;
  CheckOne();
}

namespace {

// One step of the check: a table checked in order, or a single picture.
struct CheckStep {
  const std::string* names;
  int count;
  bool single;
};

bool RunStep(const std::string& directory, const CheckStep& step, std::string& missingPath) {
  if (step.single) {
    CSingleFileCheck check(directory, *step.names);
    if (check.AllFound()) return true;
    missingPath = check.GetPath();
    return false;
  }
  CFileListCheck check(directory, step.names, step.count);
  if (check.AllFound()) return true;
  missingPath = check.GetPath();
  return false;
}

}  // namespace

void CCheckFile::CheckMissingFiles(const std::string& startDirectory) {
  m_bFileMissing = 0;
  m_strMissingFile.clear();
  const CheckStep steps[] = {
      {g_astrStickerFiles, STICKER_FILE_COUNT, false},
      {g_astrBackgroundFiles, SCENE_COUNT, false},
      {g_astrCommandButtonFiles, COMMAND_BUTTON_FILE_COUNT, false},
      {g_astrCategoryTabFiles, CATEGORY_TAB_FILE_COUNT, false},
      {g_astrSheetFiles, SHEET_FILE_COUNT, false},
      {&g_strTopBottomBandsFile, 1, true},
      {&g_strLeftRightBandsFile, 1, true},
      {&g_strTitlePictureFile, 1, true},
      {&g_strTitlePatternFile, 1, true},
      {&g_strPageLabelFile, 1, true},
      {&g_strCornersFile, 1, true},
      {&g_strStartButtonFile, 1, true},
  };
  for (const CheckStep& step : steps) {
    if (!RunStep(startDirectory, step, m_strMissingFile)) {
      m_bFileMissing = 1;
      return;
    }
  }
}
