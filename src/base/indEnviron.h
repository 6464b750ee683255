// The program's settings and single-instance guard: every user setting held in
// memory for the whole run, read from the settings store at start by the first
// instance and written back when it ends.
#pragma once

#include "base/EtcData.h"
#include "base/SettingsStorage.h"
#include "base/SingleInstanceLock.h"
#include "base/cmcRecent.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The lock name and the settings root the program runs with.
inline constexpr char kEnvironMutexName[] = "Orvo RW-6810P-N APP Exclusive Mutex";
inline constexpr char kEnvironRegistryRoot[] = "Software\\Orvo\\RW-6810P-N";

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// What the settings need from the system: the store, the folder of the
// single-instance lock, and the size of the primary screen (for the default
// window bounds; it must be set). storeRefused tells that the store's file
// was refused (it is no regular file), so the settings are not kept.
struct EnvironPlatform {
    std::unique_ptr<SettingsStorage> storage;
    QString lockFolder;
    std::function<ScreenSize()> screenSize;
    bool storeRefused = false;
};

// The system's pieces: the user's settings for the root and the user's
// runtime folder (the temporary folder when there is none).
EnvironPlatform MakeSystemEnvironPlatform(const std::string& registryRoot,
                                          std::function<ScreenSize()> screenSize);

class indEnviron {
public:
    // Format marker of stored settings; any other stored value discards them.
    static constexpr std::int32_t kFormatMarker = 753951;
    // Setup states.
    static constexpr int kSetupNeeded = 0;
    static constexpr int kSetupDone = 3;
    static constexpr int kSetupForced = 4;
    // Destination code meaning "no destination"; 0 to 15 are destinations.
    static constexpr int kNoDestination = 16;

    // Takes the lock; the first instance then reads the settings (or takes the
    // defaults). Arguments are the whole command line, program path included.
    indEnviron(const std::string& mutexName, const std::string& registryRoot,
               const std::vector<std::string>& arguments, EnvironPlatform platform);
    // The first instance writes the settings, then releases the lock.
    ~indEnviron();
    indEnviron(const indEnviron&) = delete;
    indEnviron& operator=(const indEnviron&) = delete;

    void LoadSettings();
    void SaveSettings();
    void SetDefaults();
    // 4 stays 4; otherwise 3 with a destination (code 0 to 15), else 0.
    void RecomputeSetupState();

    // Number and subkey routines of the same store, for the sheets' column
    // widths. Only the first instance touches the store; a number that is
    // missing or not a number reads as -1.
    int ReadSettingNumber(const std::string& subkey, const std::string& name) const;
    void WriteSettingNumber(const std::string& subkey, const std::string& name, int value);
    void DeleteSettingSubkey(const std::string& subkey);
    // Texts of the same store, for the serial port map; a text that is missing
    // or not a text reads as empty.
    std::string ReadSettingText(const std::string& subkey, const std::string& name) const;
    void WriteSettingText(const std::string& subkey, const std::string& name,
                          const std::string& value);
    // "Display\<name>\colwidth": the subkey of one sheet name's column widths.
    static std::string ColumnWidthSubkey(const std::string& name);

    int Language() const { return language_; }
    void SetLanguage(int value) { language_ = value; }
    int DefaultLanguage() const { return defaultLanguage_; }
    cmcRecent& Recent() { return recent_; }
    const cmcRecent& Recent() const { return recent_; }
    std::int32_t FormatMarker() const { return formatMarker_; }
    int FontSizePercentage() const { return fontSizePercentage_; }
    void SetFontSizePercentage(int value) { fontSizePercentage_ = value; }
    int ToolbarVisible() const { return toolbarVisible_; }
    void SetToolbarVisible(int value) { toolbarVisible_ = value; }
    int FontSizePrinter() const { return fontSizePrinter_; }
    void SetFontSizePrinter(int value) { fontSizePrinter_ = value; }
    int ComPort() const { return comPort_; }
    void SetComPort(int value) { comPort_ = value; }
    int ComSpeedHigh() const { return comSpeedHigh_; }
    void SetComSpeedHigh(int value) { comSpeedHigh_ = value; }
    int TransType() const { return transType_; }
    void SetTransType(int value) { transType_ = value; }
    const std::string& CurrentDirectory() const { return currentDirectory_; }
    void SetCurrentDirectory(const std::string& value) { currentDirectory_ = value; }
    int Left() const { return left_; }
    void SetLeft(int value) { left_ = value; }
    int Top() const { return top_; }
    void SetTop(int value) { top_ = value; }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    int Height() const { return height_; }
    void SetHeight(int value) { height_ = value; }
    int SplitterV() const { return splitterV_; }
    void SetSplitterV(int value) { splitterV_ = value; }
    int ModelType() const { return modelType_; }
    void SetModelType(int value) { modelType_ = value; }
    int SetupState() const { return setupState_; }
    void SetSetupState(int value) { setupState_ = value; }
    int AdjustMenu() const { return adjustMenu_; }
    const DestinationFlags& Flags() const { return flags_; }
    void SetFlags(const DestinationFlags& flags) { flags_ = flags; }
    int DestinationCode() const { return destinationCode_; }
    void SetDestinationCode(int value) { destinationCode_ = value; }
    const std::string& MutexName() const { return mutexName_; }
    const std::string& RegistryRoot() const { return registryRoot_; }
    bool FirstInstance() const { return firstInstance_; }
    // Whether the settings file was refused, so that nothing of this run is
    // kept; the window tells the user with the file-access message.
    bool SettingsFileRefused() const { return settingsFileRefused_; }

private:
    // Reads every number and text; false at the first number that is missing
    // or not a number.
    bool ReadStored();
    void ApplySetupArgument();

    int language_ = 0;
    int defaultLanguage_ = 0;
    cmcRecent recent_;
    std::int32_t formatMarker_ = 0;
    int fontSizePercentage_ = 0;
    int toolbarVisible_ = 0;
    int fontSizePrinter_ = 0;
    int comPort_ = 0;
    int comSpeedHigh_ = 0;
    int transType_ = 0;
    std::string currentDirectory_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int splitterV_ = 0;
    int modelType_ = 0;
    int setupState_ = kSetupNeeded;
    int adjustMenu_ = 0;
    DestinationFlags flags_;
    int destinationCode_ = kNoDestination;
    std::string mutexName_;
    std::string registryRoot_;
    bool firstInstance_ = false;
    bool settingsFileRefused_ = false;
    std::unique_ptr<SingleInstanceLock> lock_;

    std::vector<std::string> arguments_;
    std::unique_ptr<SettingsStorage> storage_;
    std::function<ScreenSize()> screenSize_;
};
