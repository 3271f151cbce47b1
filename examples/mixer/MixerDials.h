// The mixer's two kinds of dial, gain and pan: their ranges, the opt-in
// ways of turning them and the text their values read as (ValueText, which
// the strip's readout, the dial's tool tip and its accessible value share),
// set up in one place for every strip.
#pragma once

class QWidget;
class TDialButton;

namespace mixer {

// Gain in tenths of a decibel, -60.0 dB to +12.0 dB, 0 dB to start and
// after a double click.
TDialButton* NewGainDial(QWidget* AParent);
// Pan from L50 over C to R50, centred to start and after a double click.
TDialButton* NewPanDial(QWidget* AParent);
// A high-pass filter's cut-off, 20 Hz to 20 kHz with 1 kHz at the top, off
// (20 Hz) to start and after a double click.
TDialButton* NewFilterDial(QWidget* AParent);

} // namespace mixer
