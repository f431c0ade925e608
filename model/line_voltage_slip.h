// An EMF typed as a line voltage where the sheet wants the phase (star)
// voltage: the no-load readings then stand 1.732 times too high, and the
// EMF at rated excitation lies near the rated line voltage.
#pragma once

// The EMF at rated excitation (V) lies between 0.9 and 1.6 times the rated
// line voltage Vn. The band's foot, 0.9 Vn, is 1.56 times the phase voltage
// Vn / 1.732: a phase EMF at the field current of rated load seldom comes
// that high (it takes a saturated synchronous reactance of about 0.75 per
// unit at a power factor of 0.8), while phase EMFs of 0.9 to 1.6 times the
// phase voltage, typed as line values, land in the band. False for a rated
// voltage that is not positive.
bool emfNearLineVoltage(double emfAtRatedExcitation, double ratedLineVoltage);
