// Builders of the tagged description's nodes, shared by the document
// writer and the mix-file export.
#pragma once

struct KFile;
struct KMix;
struct KEqualization;
struct KStreamFormat;
struct XmlObject;

// The QLMIX node of a mix; null on memory failure.
XmlObject* buildQlmixNode(KFile* file, KMix* mix, bool isDefault);
// The EQUAL node of an equaliser; null on memory failure.
XmlObject* buildEqualNode(KEqualization* eq);
// An SFORMAT node of a format record; null on memory failure.
XmlObject* buildFormatNode(const KStreamFormat* format);
