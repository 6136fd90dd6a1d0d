/*
 * Binds the palette's magnification field, and its warning picture, to the processor's
 * magnification. The stored value is shown multiplied by kPercentPerFactor, and an entered value
 * is stored multiplied by kFactorPerPercent.
 */
#include "BarcodeMagnificationEditField.h"

#include "BarcodeDialog.h"
#include "M7LUnits.h"

BarcodeMagnificationEditField::BarcodeMagnificationEditField(BarcodeDialog* palette)
    : BarcodeNumberField(BarcodeDialog::kMagnificationItem, palette,
                         BarcodeDialog::kMagnificationWarningItem,
                         {&Strivelo::BarcodeProcessor::GetMagnification,
                          &Strivelo::BarcodeProcessor::SetMagnification,
                          &Strivelo::BarcodeProcessor::IsMagnificationValid, kPercentPerFactor,
                          kFactorPerPercent}) {}
