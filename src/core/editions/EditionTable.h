#pragma once

#include "EditionProducts.h"

#include <QString>

#include <span>

// User-interface languages an edition offers on the system page.
enum EditionOffer : unsigned {
    OfferNone = 0,
    OfferLangRow = 1, // the tool-language row with Chinese (simplified) and English
    OfferKo = 2,
    OfferDe = 4,
    OfferIt = 8,
    OfferFr = 16,
    OfferVi = 32,
};

// One customer edition: every setting that sets it apart from the plain edition.
struct EditionRow {
    const char *ToolType;                   // "Label" or "Mobile"
    const char *EditionKey;                 // [Option] OemCo
    const char *ClassName;                  // the edition's name in logs and tests
    const char *OwnVersion = nullptr;       // nullptr: the language file's version
    int CaptionMode = 0;                    // 0 plain title, 1 with CaptionName
    const char *CaptionName = "";
    const char *CaptionSuffixKey = nullptr; // language key of a caption suffix
    int ModelListMode;
    int MapMode;
    int ProtocolListMode;                   // shared by the TSPL, ESC, CPCL and ZPL lists
    const EditionProducts *Products;
    unsigned Offers = OfferNone;            // EditionOffer flags
    int ConnectTestMode = 0;                // 2 hides the connection test
    const char *EditionId;
    const char *EditionCode;                // the edition's user-data folder name
};

std::span<const EditionRow> EditionRows();
// The row of the pair, compared exactly; nullptr for the plain edition.
const EditionRow *FindEditionRow(const QString &toolType, const QString &editionKey);
