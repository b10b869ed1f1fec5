#pragma once

// Control bytes shared by the generator and the decoder.
namespace korvel::platform::escpos::bytes {

inline constexpr char LF = 0x0A;
inline constexpr char ESC = 0x1B;
inline constexpr char GS = 0x1D;

// ESC t 16: Windows Latin-1 (WPC1252), so Latin-1 text prints as written.
inline constexpr char codeTableWindowsLatin1 = 16;
inline constexpr char codeTablePc437 = 0;

// QR code functions of GS ( k (cn = 49).
inline constexpr char qrSelectModel = 65;
inline constexpr char qrModuleSize = 67;
inline constexpr char qrErrorCorrection = 69;
inline constexpr char qrStore = 80;
inline constexpr char qrPrint = 81;
inline constexpr char qrModel2 = 50;
inline constexpr char qrErrorCorrectionM = 49;

// The printer accepts at most this many bytes in one QR symbol (version 40).
inline constexpr int qrMaxPayload = 7089;

} // namespace korvel::platform::escpos::bytes
