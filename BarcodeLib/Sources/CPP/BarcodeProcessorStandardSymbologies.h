#pragma once

namespace Strivelo {

// Registers the standard symbologies in their fixed order; with upcBeforeEan
// UPC-A and UPC-E come before EAN-13 and so win ties against it. Rebuilding
// with the other order needs FreeRegistry first, since a registered type keeps
// its position.
bool RegisterStandardSymbologies(bool upcBeforeEan);
// Registers MS-7B; called right after RegisterStandardSymbologies, so that it
// comes last.
bool RegisterMS7B();
// The one symbology order: whether identification tries UPC-A before EAN-13.
// False while neither is registered.
bool IsUPCBeforeEAN();
// Fills the registry with the standard symbologies and MS-7B in that order,
// emptying it first when it holds the other one.
bool RegisterSymbologies(bool upcBeforeEan);

}  // namespace Strivelo
