// Plate layout models of the simple semantics, each a country, "_" and a pattern.
#include "country/simplesemantics.h"

#include "core/lprlocation.h"

namespace Kesto::razovu::math {

namespace {

// The general list, returned for every location other than the two named ones. The country code
// runs up to the first underscore and is one to three characters long (for example A, DE, IRL), so
// it must be split at the underscore rather than at a fixed width. The entries are not grouped by
// country: IT and A entries, for instance, appear in more than one place.
constexpr std::string_view kSemanticsModels[] = {
    "DE_lll_ll_nnn", "DE_lll_ll_n", "DE_lll_ll_nn", "DE_ll_ll_n", "DE_ll_ll_nn", "DE_ll_ll_nnn",
    "DE_lll_l_nnn", "DE_ll_ll_nnnn", "DE_lll_l_nnnn", "DE_l_ll_n", "DE_l_ll_nn", "DE_l_ll_nnn",
    "DE_ll_l_nnnn", "DE_lll_nnnn", "DE_lll_nnnnn", "DE_l_l_nn", "DE_l_l_nnn", "DE_l_l_nnnn", "DE_ll_nnnn",
    "DE_ll_nnnnn", "DE_ll_nnnnnn", "DE_l_nnnnn", "DE_l_nnnnnn", "HU_lll_nnn", "PL_lll_llnn", "PL_lll_lnnn",
    "PL_lll_nl", "PL_lll_nlnn", "PL_lll_nnll", "PL_lll_nnln", "PL_lll_nnnll", "PL_ll_nlln", "PL_lll_nnnnl",
    "PL_lll_nnnnn", "PL_ll_nnl", "PL_ll_nnnll", "PL_ll_nnnnl", "PL_ll_nnnnn", "UA_ll_nnnn_ll", "UA_nnn_nnll",
    "MD_l_ll_nnn", "MD_ll_ll_nnn", "BY_nnnn_ll_n", "BY_ll_nnnn_n", "CH_ll_n", "CH_ll_nn", "CH_ll_nn_l",
    "CH_ll_nnn", "CH_ll_nnn_l", "CH_ll_nnnn", "CH_ll_nnnn_l", "CH_ll_nnnnn", "CH_ll_nnnnn_l", "CH_ll_nnnnnn",
    "CH_l_nnnn", "CH_l_nnnnn", "CZ_lll_nn_nn", "CZ_ll_nn_nn", "CZ_l_nnnn", "CZ_nll_nnnn", "CZ_nl_nnnn",
    "CZ_nln_nnnn", "CZ_nnl_nnnn", "ES_lll_nnnn", "ES_lll_nnnn_l", "ES_lll_nnnn_ll", "ES_lll_nnnnn",
    "ES_ll_nnnn_l", "ES_ll_nnnn_ll", "ES_ll_nnnnn", "ES_ll_nnnnnn", "ES_l_nnnn_l", "ES_l_nnnn_ll",
    "ES_l_nnnn_lll", "ES_nnnn_lll", "FR_ll_nnn_ll", "FR_l_nnn_ll", "FR_nn_lll_nn", "FR_nn_ll_nn",
    "FR_nnn_lll_nn", "FR_nnn_ll_nn", "FR_nnnn_lll_nn", "FR_nnnn_ll_nl", "FR_nnnn_ll_nn", "IT_l_lnnnnn",
    "IT_l_nlnnnn", "IT_l_nnnnnl", "IT_l_nnnnnn", "IT_ll_lnnnnn", "IT_ll_nlnnnn", "IT_ll_nn", "IT_ll_nnlnnn",
    "IT_ll_nnn_l", "IT_ll_nnn_ll", "IT_ll_nnnn", "IT_ll_nnnnn", "IT_ll_nnnnnl", "IT_ll_nnnnnn",
    "IT_lnnnnn_ll", "IT_lnnnnn_llll", "IT_nnnn_ll", "IT_nnnnn_ll", "IT_nnnnnl_ll", "IT_nnnnnl_llll",
    "IT_nnnnnn_ll", "IT_nnnnnn_llll", "LT_lll_nnn", "LT_ll_nnn", "LT_nn_lll", "LT_nnn_ll", "LV_ll_n",
    "LV_ll_nn", "LV_ll_nnn", "LV_ll_nnnn", "LV_l_nnnn", "TR_nn_lll_nn", "TR_nn_lll_nnn", "TR_nn_ll_nnn",
    "TR_nn_ll_nnnn", "TR_nn_l_nnn", "TR_nn_l_nnnn", "TR_nn_l_nnnnn", "UK_lll_n", "UK_lll_nl", "UK_lll_nn",
    "UK_lll_nnl", "UK_lll_nnn", "UK_lll_nnnl", "UK_lll_nnnn", "UK_ll_n", "UK_ll_nn", "UK_llnn_lll",
    "UK_ll_nnn", "UK_ll_nnnn", "UK_ln_lll", "UK_lnn_lll", "UK_l_nnn", "UK_lnnn_lll", "UK_n_ll", "UK_n_lll",
    "UK_nn_ll", "UK_nn_lll", "UK_nnn_ll", "UK_nnn_lll", "UK_nnnn_ll", "B_lll_nnn", "B_n_lll_nnn",
    "HR_ll_nnn_l", "HR_ll_nnn_ll", "HR_ll_nnnn_l", "HR_ll_nnnn_ll", "DK_ll_nnnnn", "DK_ll_nn_nnn",
    "A_l_nnnnn_l", "A_l_nnnn_ll", "A_l_nnn_lll", "A_l_nnnn_l", "A_l_nnn_ll", "A_l_nn_lll", "A_ll_nnnn_l",
    "A_ll_nnn_ll", "A_ll_nn_lll", "A_ll_nnn_l", "A_ll_nn_ll", "A_ll_nnn", "A_l_nnn", "A_ll_nnnnn",
    "A_l_nnnnn", "A_ll_nnnn", "A_l_nnnn", "A_l_l_nnn", "A_l_ll_nnn", "A_ll_nn", "A_lll_l_nnnn", "EST_nnn_lll",
    "SK_ll_nnnll", "SLO_ll_ln_nnn", "NL_nn_ll_ll", "NL_nn_lll_n", "NL_ll_nnn_l", "NL_n_lll_nn", "NL_ll_ll_nn",
    "NL_ll_nn_nn", "BG_l_nnnn_l", "BG_l_nnnn_ll", "BG_ll_nnnn_l", "BG_ll_nnnn_ll", "BG_nnn_l_nnn",
    "BG_ll_nnnn", "BG_l_nnnn", "CY_ll_nnn", "CY_lll_nnn", "CY_llll_nnn", "IRL_nn_l_nnnnnn", "IRL_nn_l_nnnnn",
    "IRL_nn_l_nnnn", "IRL_nn_l_nnn", "IRL_nn_l_nn", "IRL_nn_l_n", "IRL_nn_ll_nnnnnn", "IRL_nn_ll_nnnnn",
    "IRL_nn_ll_nnnn", "IRL_nn_ll_nnn", "IRL_nn_ll_nn", "IRL_nn_ll_n", "IRL_lll_nnn", "L_ll_nnnn", "L_ll_nnn",
    "L_l_nnnn", "L_ll_nn_nn", "M_lll_nnn", "M_ll_nn", "P_ll_nn_nn", "P_nn_nn_ll", "P_nn_ll_nn", "P_ll_nn_ll",
    "S_lll_nnn", "GR_lll_nnnn", "GBZ_l_n", "GBZ_l_nn", "GBZ_l_nnn", "GBZ_l_nnnn", "GBZ_l_nnnn_l",
    "GBZ_l_nnnnn", "RO_l_nn_lll", "RO_ll_nn_lll", "RO_l_nnnnnn", "RO_ll_nnn_nnn", "IT_ll_nnnll", "FIN_ll_n",
    "FIN_ll_nn", "FIN_ll_nnn", "FIN_lll_n", "FIN_lll_nn", "FIN_lll_nnn", "IL_nn_nnn_nn",
};

// Returned for kLocationQstEu. It holds entries of eight countries only, CZ, DE, ES, FR, IT, NL,
// PL and SK, grouped by country in alphabetical order. Most entries repeat the general list, but
// NL_ll_nn_ll appears only here, so this is not simply a filtered copy of the general list.
constexpr std::string_view kSemanticsModelsEu[] = {
    "CZ_l_nnnn", "CZ_ll_nn_nn", "CZ_lll_nn_nn", "CZ_nl_nnnn", "CZ_nll_nnnn", "CZ_nln_nnnn", "CZ_nnl_nnnn",
    "DE_l_l_nn", "DE_l_l_nnn", "DE_l_l_nnnn", "DE_l_ll_n", "DE_l_ll_nn", "DE_l_ll_nnn", "DE_l_nnnnn",
    "DE_l_nnnnnn", "DE_ll_l_nnnn", "DE_ll_ll_n", "DE_ll_ll_nn", "DE_ll_ll_nnn", "DE_ll_ll_nnnn", "DE_ll_nnnn",
    "DE_ll_nnnnn", "DE_ll_nnnnnn", "DE_lll_l_nnn", "DE_lll_l_nnnn", "DE_lll_ll_n", "DE_lll_ll_nn",
    "DE_lll_ll_nnn", "DE_lll_nnnn", "DE_lll_nnnnn", "ES_l_nnnn_l", "ES_l_nnnn_ll", "ES_l_nnnn_lll",
    "ES_ll_nnnn_l", "ES_ll_nnnn_ll", "ES_ll_nnnnn", "ES_ll_nnnnnn", "ES_lll_nnnn", "ES_lll_nnnn_l",
    "ES_lll_nnnn_ll", "ES_lll_nnnnn", "ES_nnnn_lll", "FR_l_nnn_ll", "FR_ll_nnn_ll", "FR_nn_ll_nn",
    "FR_nn_lll_nn", "FR_nnn_ll_nn", "FR_nnn_lll_nn", "FR_nnnn_ll_nl", "FR_nnnn_ll_nn", "FR_nnnn_lll_nn",
    "IT_l_lnnnnn", "IT_l_nlnnnn", "IT_l_nnnnnl", "IT_l_nnnnnn", "IT_ll_lnnnnn", "IT_ll_nlnnnn", "IT_ll_nn",
    "IT_ll_nnlnnn", "IT_ll_nnn_l", "IT_ll_nnn_ll", "IT_ll_nnnll", "IT_ll_nnnn", "IT_ll_nnnnn", "IT_ll_nnnnnl",
    "IT_ll_nnnnnn", "IT_lnnnnn_ll", "IT_lnnnnn_llll", "IT_nnnn_ll", "IT_nnnnn_ll", "IT_nnnnnl_ll",
    "IT_nnnnnl_llll", "IT_nnnnnn_ll", "IT_nnnnnn_llll", "NL_ll_ll_nn", "NL_ll_nn_ll", "NL_ll_nn_nn",
    "NL_ll_nnn_l", "NL_n_lll_nn", "NL_nn_ll_ll", "NL_nn_lll_n", "PL_ll_nlln", "PL_ll_nnl", "PL_ll_nnnll",
    "PL_ll_nnnnl", "PL_ll_nnnnn", "PL_lll_llnn", "PL_lll_lnnn", "PL_lll_nl", "PL_lll_nlnn", "PL_lll_nnll",
    "PL_lll_nnln", "PL_lll_nnnll", "PL_lll_nnnnl", "PL_lll_nnnnn", "SK_ll_nnnll",
};

// Returned for kLocationQstRus. It has eight entries: the UA, MD and BY entries repeat the general
// list, while the two RUS entries appear in no other list, so those layouts are available only at
// this location.
constexpr std::string_view kSemanticsModelsRus[] = {
    "UA_ll_nnnn_ll", "UA_nnn_nnll", "MD_l_ll_nnn", "MD_ll_ll_nnn", "BY_nnnn_ll_n", "BY_ll_nnnn_n",
    "RUS_lnnnllnn", "RUS_lnnnllnnn",
};

}  // namespace

// Any location value other than the two named ones, including unknown values, falls back to the
// general list. All three arrays have static storage duration, so the returned span stays valid
// for the whole run, and callers can keep it without copying the entries.
std::span<const std::string_view> SemanticsModelsFor(int location) {
    switch (location) {
        case kLocationQstEu:
            return kSemanticsModelsEu;
        case kLocationQstRus:
            return kSemanticsModelsRus;
        default:
            return kSemanticsModels;
    }
}

}  // namespace Kesto::razovu::math
