// The numbers of the events that the program's parts exchange through the
// event manager.
#pragma once

namespace EventId {
// Each listener of the event manager receives every event and picks by this number, so each value
// must stay distinct; changing one separates the parts that post that event from the parts that
// react to it.
inline constexpr int kOwnerGoingAway = 1;
inline constexpr int kRefreshCommandStates = 2;
inline constexpr int kOpenAbout = 3;
inline constexpr int kDiagnosticText = 4;
inline constexpr int kOpenEepromWindow = 5;
inline constexpr int kOpenDebugWindow = 6;
inline constexpr int kOpenCompareWindow = 7;
inline constexpr int kTakeSnapshot = 8;
inline constexpr int kRebuildMenus = 9;
inline constexpr int kUpdateMenuCategory = 10;
inline constexpr int kFillMenuFromPopup = 11;
inline constexpr int kQueryCurrentCell = 12;
inline constexpr int kRedrawAllCells = 13;
inline constexpr int kRedrawCellType = 14;
inline constexpr int kRedrawCategory = 15;
inline constexpr int kRedrawSubscript = 16;
inline constexpr int kRedrawSubscript2 = 17;
inline constexpr int kRedrawSubscript3 = 18;
inline constexpr int kDiagnosticData = 19;
inline constexpr int kSetSheetValue = 20;
inline constexpr int kRefreshToolBar = 21;
inline constexpr int kFinishCellEdit = 22;
inline constexpr int kDiagnosticLog = 23;
inline constexpr int kImageChanged = 24;
inline constexpr int kShowAddress = 25;
inline constexpr int kQueryTreeNodeText = 26;
inline constexpr int kSelectTreeNode = 27;
inline constexpr int kRefreshView = 28;
inline constexpr int kLanguageChanged = 29;
// No event uses 30, and 36, 38 and 46 are unused too, so the values do not count the events and
// cannot serve as a dense index.
inline constexpr int kReshowSheet = 31;
inline constexpr int kQueryModelInfo = 32;
inline constexpr int kSetupClosed = 33;
inline constexpr int kModelInfoArrived = 34;
inline constexpr int kDestinationSettled = 35;
inline constexpr int kModelInfoWhileHidden = 37;
inline constexpr int kReshowAfterModal = 39;
inline constexpr int kCloneBusy = 40;
inline constexpr int kCloneDone = 41;
inline constexpr int kActivateMain = 42;
inline constexpr int kQuerySheetReference = 43;
inline constexpr int kQueryHandlerNumber = 44;
inline constexpr int kQueryHandlerNumber2 = 45;
// 47 is the highest value; a new event needs a number above it or in an unused gap, never one
// already listed.
inline constexpr int kBuildSpecialTreeNodes = 47;
} // namespace EventId
