// The legend's texts of checks and warnings are those of the report itself,
// so the page explains exactly the codes the CSV holds.
#include "datatool/writers/report_legend.h"

#include "datatool/evaluation/machine_file.h"
#include "datatool/evaluation/machine_report.h"
#include "datatool/writers/html_text.h"

#include <array>
#include <string_view>

namespace {

struct Term {
    std::string_view name;
    std::string_view meaning;
};

constexpr std::array<Term, 11> figureTerms{{
    {"EoY [V]",
     "f.e.m. a vuoto di fase (a stella) alla corrente di eccitazione nominale, sulla curva "
     "interpolata dal programma (polinomio di 5° grado per i 28 punti, con i loro pesi)"},
    {"Icc [A]", "corrente di cortocircuito permanente alla corrente di eccitazione nominale, sulla retta interpolata"},
    {"R75 [Ω]",
     "resistenza di fase statorica riferita a stella (un terzo per il triangolo) alla temperatura "
     "convenzionale, con la costante del rame 235"},
    {"Xs, Zs [Ω], angolo [°]",
     "reattanza e impedenza sincrona di Behn-Eschenburg: Zs = EoY / Icc alla corrente di "
     "eccitazione nominale, Xs = √(Zs² − R²), riportate alla temperatura convenzionale"},
    {"SCR",
     "rapporto di cortocircuito I_f0 / I_fk letto sulle curve interpolate: I_f0 è la minima eccitazione "
     "alla quale la curva di magnetizzazione interpolata dà la tensione nominale di fase Vn / 1.732 (cercata "
     "tra 0 e la massima corrente misurata), I_fk l'eccitazione che sulla retta di cortocircuito dà la "
     "corrente nominale"},
    {"SCR dai punti",
     "lo stesso rapporto come lo leggono le norme: I_f0 per interpolazione lineare tra i punti "
     "misurati del ramo crescente (quelli con peso non nullo), I_fk sulla retta di cortocircuito"},
    {"xs, zs [pu]", "Xs e Zs divise per l'impedenza base Zb = (Vn / 1.732) / In"},
    {"Xdu [Ω], xdu [pu]",
     "reattanza sincrona non satura, dalla retta al traferro: la retta per l'origine con la "
     "pendenza k [V/A] della curva interpolata nel tratto iniziale, non saturo (da corrente "
     "zero a quella che dà metà della tensione di fase, tolta la f.e.m. residua); "
     "Xdu = k · I_fk / In, e in per unità xdu = I_fk / I_fg, con I_fg l'eccitazione che sulla "
     "retta al traferro dà Vn / 1.732"},
    {"perché xs non è 1/SCR",
     "1/SCR = I_fk / I_f0 è la reattanza satura letta all'eccitazione che dà la tensione "
     "nominale a vuoto; la xs di Behn-Eschenburg è letta alla corrente di eccitazione "
     "nominale, quella di pieno carico, più in alto sulla curva dove il ferro è più saturo: "
     "la f.e.m. vi cresce meno della corrente di cortocircuito, che resta lineare. Su una "
     "macchina che satura xs è quindi minore di 1/SCR, e 1/SCR minore di xdu; sono uguali "
     "solo se la curva è una retta. Inoltre xs toglie la resistenza: Xs = √(Zs² − R²)"},
    {"non valutata",
     "una prova che non supera i suoi controlli non è valutata: non ha risultati né avvisi sui "
     "risultati, e i diagrammi che ne hanno bisogno non sono tracciati"},
    {"coerenza",
     "i dati di targa di una prova sono coerenti quando 1.732 · tensione concatenata · corrente sta "
     "entro l'1 % della potenza nominale e il fattore di potenza è maggiore di 0 e non supera 1"},
}};

constexpr std::array<Term, 7> plotTerms{{
    {"▲ ▼", "i punti del ramo crescente e del ramo decrescente della prova a vuoto"},
    {"●", "i punti della prova in corto"},
    {"simbolo vuoto", "un punto di peso 0, escluso dall'interpolazione"},
    {"numero accanto a un punto", "il suo peso, quando non è 1"},
    {"linea continua", "la curva (o la retta) interpolata dal programma, quella dei risultati"},
    {"linea tratteggiata", "la stessa interpolazione senza i punti fuori curva"},
    {"cerchio rosso", "un punto fuori curva, con il suo numero e il valore; una freccia sul bordo se è fuori scala"},
}};

std::string definitions(std::span<const Term> terms) {
    std::string html = "<dl>";
    for (const Term& t : terms) html += "<dt>" + escapeHtml(t.name) + "</dt><dd>" + escapeHtml(t.meaning) + "</dd>";
    return html + "</dl>\n";
}

}  // namespace

std::string legendHtml() {
    std::string html = "<section class=\"legenda\" id=\"" + std::string(legendAnchor) + "\"><h2>Legenda</h2>\n";
    html += "<h3>Controlli delle prove</h3><dl>";
    for (const CheckCode code : {CheckCode::Ok, CheckCode::Order, CheckCode::Coherence, CheckCode::OrderAndCoherence,
                                 CheckCode::Singular, CheckCode::Overflow}) {
        html += "<dt>" + escapeHtml(checkCodeLabel(code)) + "</dt><dd>" + escapeHtml(checkCodeText(code)) +
                (code == CheckCode::Order ? escapeHtml("; la scheda indica il primo punto che non segue il precedente")
                                          : "") +
                "</dd>";
    }
    html += "</dl>\n<h3>Avvisi</h3><dl>";
    for (int w = 0; w < warningCount; ++w) {
        const auto warning = static_cast<Warning>(w);
        html += "<dt>" + escapeHtml(warningLabel(warning)) + "</dt><dd>" + escapeHtml(warningText(warning)) + "</dd>";
    }
    for (const MachineFileFault fault :
         {MachineFileFault::Missing, MachineFileFault::Incomplete, MachineFileFault::CsvRefused}) {
        html += "<dt>" + escapeHtml(machineFileFaultLabel(fault)) + "</dt><dd>" +
                escapeHtml(machineFileFaultText(fault)) + "</dd>";
    }
    html += "</dl>\n<h3>Grandezze</h3>" + definitions(figureTerms);
    html += "<h3>Grafici delle misure</h3>" + definitions(plotTerms);
    return html + "</section>\n";
}
