// Identity of the product: shown in every dialog header, in the about box and sent in the version query.
#pragma once

#include "sw_maker_host.h"
#include "sw_version.h"

inline constexpr const char* Software_Code = "SW51820";
inline constexpr const char* Software_Description = "Modbus TCP Slave / SNMP Manager - Converter";
inline constexpr const char* Software_Version = SW_VERSION;
inline constexpr const char* Document_Code = "MN51820";
// The trailing blank belongs to the title.
inline constexpr const char* Window_Title = "Velmora - Configurator SW51820 - Modbus TCP Slave / SNMP Manager ";
// Written as a comment into every project file; nothing reads it back.
inline constexpr const char* Project_File_Comment = "SW_VERSION = " SW_VERSION;
// The maker's web host, a build-time setting.
inline constexpr const char* Maker_Host = SW_MAKER_HOST;
