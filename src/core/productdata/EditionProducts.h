#pragma once

#include <span>

// The model data of one customer edition: which models it offers, how it
// renames them and its own protocol model lists. The members are product data
// (PlaceholderProductData.cpp).

enum class EntryCondition {
    Always,
    RealTest,   // only when the real-test marker exists
    Debug,      // only when the developer marker exists
    Programmer, // only with -SwitchProgrammer
};

struct EditionModelEntry {
    const char *Name;
    EntryCondition When;
};

struct EditionProducts {
    std::span<const EditionModelEntry> Models;
    std::span<const char *const> Renames; // "shown name=base model"
    const char *TsplModels;               // comma lists, "" for none
    const char *EscModels;
    const char *CpclModels;
    const char *ZplModels;
};

namespace EditionProductsOf {
extern const EditionProducts Mobile_FOSK, Mobile_Axtel, Mobile_Velkan, Mobile_Wendra, Mobile_Oxby, Mobile_Colvane,
    Mobile_Dastrel, Mobile_Pimsy, Mobile_Caddow, Mobile_Zalix, Mobile_Tessik, Label_Harbek, Label_Colvane,
    Label_Caddow, Label_Calvix, Label_Jandle_OfWosk, Label_Nimbra, Label_Stellow, Label_Grenby_OfWosk_OrJandle,
    Label_Hobsel, Label_Zalix_Tew2, Label_Brolt, Label_Pellam, Label_Ral2, Label_Vexo, Label_Dorrik, Label_Tonquil,
    Label_Quillet, Label_Dastrel, Label_Quenby, Label_Ulvo, Label_Harnel, Label_Frindle, Label_Mabberly_Custom,
    Label_Jaskor, Label_Yul8, Label_Korrin, Label_Sundal_OfAllA, Label_Omvel, Label_Trisk, Label_Bilton,
    Label_Gravell, Label_ZALIX, Label_Nuvo, Label_Ferrin;
} // namespace EditionProductsOf
