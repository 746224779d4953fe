// The platform's file enumerations, with the platform's values.
//
// FileMode: how a stream opens its file. FileAccess: what the stream may do. FileShare: what
// other openers may do meanwhile (on this platform None takes an exclusive advisory lock, any
// other value a shared one). FileAttributes: flags; on this platform only ReadOnly has an effect.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/enum_names.h"

namespace kavrik::core {

enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
inline constexpr auto kFileModeNames = MakeEnumTable<FileMode>({{FileMode::CreateNew, "CreateNew"},
                                                                {FileMode::Create, "Create"},
                                                                {FileMode::Open, "Open"},
                                                                {FileMode::OpenOrCreate, "OpenOrCreate"},
                                                                {FileMode::Truncate, "Truncate"},
                                                                {FileMode::Append, "Append"}});
constexpr const auto& EnumNamesOf(FileMode) { return kFileModeNames; }
inline std::string_view ToString(FileMode value) { return kFileModeNames.Name(value); }

enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };
inline constexpr auto kFileAccessNames = MakeEnumTable<FileAccess>(
    {{FileAccess::Read, "Read"}, {FileAccess::Write, "Write"}, {FileAccess::ReadWrite, "ReadWrite"}});
constexpr const auto& EnumNamesOf(FileAccess) { return kFileAccessNames; }
inline std::string_view ToString(FileAccess value) { return kFileAccessNames.Name(value); }

enum class FileShare { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4, Inheritable = 16 };
inline constexpr auto kFileShareNames = MakeEnumTable<FileShare>({{FileShare::None, "None"},
                                                                  {FileShare::Read, "Read"},
                                                                  {FileShare::Write, "Write"},
                                                                  {FileShare::ReadWrite, "ReadWrite"},
                                                                  {FileShare::Delete, "Delete"},
                                                                  {FileShare::Inheritable, "Inheritable"}});
constexpr const auto& EnumNamesOf(FileShare) { return kFileShareNames; }
inline std::string_view ToString(FileShare value) { return kFileShareNames.Name(value); }

enum class FileAttributes : std::uint32_t {
  ReadOnly = 0x1,
  Hidden = 0x2,
  System = 0x4,
  Directory = 0x10,
  Archive = 0x20,
  Device = 0x40,
  Normal = 0x80,
  Temporary = 0x100,
};
inline constexpr auto kFileAttributesNames =
    MakeEnumTable<FileAttributes>({{FileAttributes::ReadOnly, "ReadOnly"},
                                   {FileAttributes::Hidden, "Hidden"},
                                   {FileAttributes::System, "System"},
                                   {FileAttributes::Directory, "Directory"},
                                   {FileAttributes::Archive, "Archive"},
                                   {FileAttributes::Device, "Device"},
                                   {FileAttributes::Normal, "Normal"},
                                   {FileAttributes::Temporary, "Temporary"}});
constexpr const auto& EnumNamesOf(FileAttributes) { return kFileAttributesNames; }
inline std::string_view ToString(FileAttributes value) { return kFileAttributesNames.Name(value); }

constexpr FileAttributes operator|(FileAttributes a, FileAttributes b) {
  return static_cast<FileAttributes>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(FileAttributes value, FileAttributes flag) {
  return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag)) ==
         static_cast<std::uint32_t>(flag);
}

}  // namespace kavrik::core
