// Equalisers: gain curves over frequency given by control points (a
// frequency in Hz and a linear amplitude, 1.0 = unchanged), evaluated by
// Catmull-Rom interpolation on a frequency scale that is linear below
// 500 Hz and logarithmic above, and the frequency-domain filter built from
// a curve.
//
// Every operation on a record takes the record's lock, which is recursive:
// the user interface edits and draws curves while export and playback
// threads read them.
//
// The curve, its sampling and the transform are the listener core's
// (listener/src/EqCurve.h, Fft.h): the program and the listener shape a mix
// alike.
#pragma once

#include "Fft.h"

struct KMutex;

struct KEqualization {
    int count;     // number of control points
    double* ampl;  // owned: linear amplitude of each point
    int interpol;  // interpolation mode, stored and transmitted; 2
    double* freq;  // owned: frequency of each point in Hz, strictly ascending
    KMutex* lock;  // owned: guards every read and write of the record
};

// A complex value of the filter's transforms: {re, im}.
using KComplex = qlisten::Complex;

// Frequency-domain filter: a block of 2N samples, windowed, transformed,
// scaled bin by bin by the sampled curve, and transformed back.
struct KEqFilter {
    KComplex* spectrum;    // owned work buffer, 2N values
    double* real;          // owned work buffer, 2N values
    int spectrumBytes;     // size of spectrum in bytes
    int realBytes;         // size of real in bytes
    KEqualization* curve;  // owned: the curve sampled at the N bin frequencies
    int binWidth;          // Hz between bins: integer part of rate / 2 / N
    int bins;              // N
    int blockSize;         // 2N
    double rate;           // sample rate in Hz
    double* window;        // owned, 2N values: 1.0 for the first N/2, then 0.0
};

KEqualization* newEqualization();
// A record holding copies of the n points (frequencies ascending); null on
// bad arguments or memory failure.
KEqualization* newEqualizationFrom(const double* freq, const double* ampl, int n);
KEqualization* dupEqualization(KEqualization* source);
// Copies interpol and the points of source into destination. Returns
// source, or null on bad arguments or memory failure.
KEqualization* copyEqualization(KEqualization* destination, KEqualization* source);
// Frees the record and clears the pointer.
void freeEqualization(KEqualization** eq);

int getEqCount(KEqualization* eq);
double getEqFreq(KEqualization* eq, int index); // -1.0 out of range
double getEqAmpl(KEqualization* eq, int index); // -1.0 out of range

// Moves point index to (freq, ampl), reordering the points when it passes a
// neighbour; an index outside the points inserts. 1 done, 0 refused
// (negative frequency, memory failure).
int setEqPoint(KEqualization* eq, double freq, double ampl, int index);
// Adds a point, or sets the amplitude of the point at that frequency.
// 1, 0 on memory failure or bad arguments.
int insertEqPoint(KEqualization* eq, double freq, double ampl);
// 1 removed, 0 not found or out of range.
int removeEqPointFreq(KEqualization* eq, double freq);
int removeEqPointAt(KEqualization* eq, int index);

// The curve's amplitude at freq: 1.0 without points, never negative.
double evalEq(KEqualization* eq, double freq);
// A new record of count points evenly spaced from f0 to f1, with the
// curve's amplitudes; null when f0 < 0, f1 < f0 or count < 1.
KEqualization* sampleEq(KEqualization* eq, double f0, double f1, int count);

// The interpolation scale: f/100 up to 500 Hz, 4 log2(f/1000) + 9 above.
double freqToScale(double freq);
double scaleToFreq(double scale);

// A filter of N bins for the curve at the sample rate; null on bad
// arguments (N must be a power of two, at least 2) or memory failure.
KEqFilter* newEqFilter(KEqualization* curve, int bins, double rate);
// Filters a block of 2N samples in place. Returns 1, -101 on bad arguments.
int applyEqFilter(double* block, KEqFilter* filter);
// Frees the filter and clears the pointer.
void freeEqFilter(KEqFilter** filter);

// Forward radix-2 FFT in place; size must be a power of two, at least 4.
// Returns 1, -101 on a bad size.
int fftInPlace(KComplex* data, int size);
