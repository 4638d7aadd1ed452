/*
 * Defaulted constructor, destructor and copy assignment of the data-free marker class.
 */
#include "KVUi.h"

KVUi::KVUi() = default;
KVUi::~KVUi() = default;
KVUi& KVUi::operator=(const KVUi&) = default;
