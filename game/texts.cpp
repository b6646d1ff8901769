/*
 * Defines the game's screen texts as ScreenText constants: the lose screen, the end of level 1, a
 * briefing for each of levels 1 to 5 with second versions for levels 2 and 5, and the win screen.
 * Each constant pairs a lead string with a list of pieces. The lead is a run of carriage returns,
 * in most texts followed by a heading and two more. Pieces made only of carriage returns sit
 * between the other pieces, which are Slovak UTF-8 text. texts_test.cpp compares several leads and
 * pieces byte for byte, so carriage-return counts, spaces and the number of pieces per text have
 * to stay as they are.
 */
#include "texts.h"

// Every space and carriage return below belongs to the texts.

const ScreenText loseText = {"\r\r\r\r\r\r\r\r\r",
                             {
                                 "PREHRAL SI ! ",
                                 "\r",
                                 "\r",
                                 " Zu zuvi sa dostali vojaci a podmínovali ho. Kvôli tebe teraz "
                                 "nemajú v Afganistane ani jedno kino.",
                             }};

// The lead is nine carriage returns with no heading, as in loseText. The first piece keeps its
// trailing space, and the tests compare it exactly.
const ScreenText endlevel1Text = {"\r\r\r\r\r\r\r\r\r",
                                  {
                                      "VÝBORNE ! ",
                                      "\r",
                                      "\r",
                                      " Zabil si potrebný počet vojakov a tak môžeš postúpiť do "
                                      "ďaľšieho levelu.Ale ešte predtým bonusový level.",
                                  }};

// The heading "LEVEL 1 " is the first piece rather than part of the lead, which is seven carriage
// returns only. The tests fix both the lead and the last piece.
const ScreenText briefing1 = {
    "\r\r\r\r\r\r\r",
    {
        "LEVEL 1 ",
        "\r",
        "\r",
        "V Afganistane konečne otvorili prvé kino.A pretože donedávna tam ľudia vôbec nemohli",
        " chodiť, tak teraz je tam až priveľký nával.Zu zuvi sa chcú dostať všetci. A to aj "
        "ozbrojení",
        " talibanskí vojaci, ktorí chcú kino podmínovať.V prvom leveli musíš zneškodniť 30 "
        "vojakov.Máš na to",
        " 100 sekúnd. Ale pozor ! Keď náhodou trafíš nevinných ľudí, stratíš 5 sekúnd času. "
        "Takisto aj",
        " keď sa dostane do kina vojak, strácaš 5 sekúnd.",
        "\r",
        "\r",
        "Veľa šťastia !",
    }};

// Must have as many pieces as briefing2p and match it in all but piece 4 (counting from 0). Here
// that piece has two spaces after "film !", and the test searches for that exact run.
const ScreenText briefing2 = {
    "\r\r\r\r\r\r\rLEVEL 2\r\r",
    {
        "Nie je také ľahké trafiť každého, že ?",
        " Navyše potom, ako sa roznieslo do priľahlého okolia hlavného mesta, že v kine bude",
        " dnes premiéra nového gruzínsko-arménsko-tadžikistanského filmu, tak do kina sa chce",
        " dostať čoraz viac ľudí. A to vyhovuje vojakom, lebo v tom dave ľudí sa ľahšie ukryjú.",
        " Tak pozor na nich, aby si ľudia mohli pozrieť film !  Mimochodom vojakov bude tentoraz "
        "50.",
        "\r\r",
        "HESLO: STOL",
    }};

// Differs from briefing2 only by the single space after "film !" in piece 4.
const ScreenText briefing2p = {
    "\r\r\r\r\r\r\rLEVEL 2\r\r",
    {
        "Nie je také ľahké trafiť každého, že ?",
        " Navyše potom, ako sa roznieslo do priľahlého okolia hlavného mesta, že v kine bude",
        " dnes premiéra nového gruzínsko-arménsko-tadžikistanského filmu, tak do kina sa chce",
        " dostať čoraz viac ľudí. A to vyhovuje vojakom, lebo v tom dave ľudí sa ľahšie ukryjú.",
        " Tak pozor na nich, aby si ľudia mohli pozrieť film ! Mimochodom vojakov bude tentoraz "
        "50.",
        "\r\r",
        "HESLO: STOL",
    }};

// Piece 1 ends with ", " and piece 2 opens with a space, so two spaces meet. The test checks the
// trailing one.
const ScreenText briefing3 = {
    "\r\r\r\r\r\r\rLEVEL 3\r\r",
    {
        "Super.Zatiaľ je tu stále šanca, že ľudia uvidia film.",
        " Po tom, ako vojaci konečne zbadali svoj neúspech, prešli na inú taktiku. Tak pozor, ",
        " aby ťa neprekvapilo, keď slušný občan tesne pred kinom vytiahne zbraň. Vtedy ho "
        "samozrejme treba",
        " zastreliť. Ináč nič nového.",
        "\r\r",
        "HESLO: HRADBY",
    }};

// The lead has six carriage returns before its heading, one fewer than the leads of levels 2, 3
// and 5. The test compares the whole lead.
const ScreenText briefing4 = {
    "\r\r\r\r\r\rLEVEL 4\r\r",
    {
        "Výborne. Odhalil si aj maskovaných vojakov. Od nich budeš",
        " mať v tomto leveli pokoj. Ale bude tu niečo iné. Určite si si všimol lietadlo, ktoré raz "
        "za čas",
        " preletí nad kinom. No bude lietať aj teraz, ale okrem toho bude zhadzovať na kino bomby, "
        "tak ho musíš",
        " zostreliť. A to pravým tlačítkom myši (to bude raketomet).Ak však lietadlo stihne zhodiť "
        "bombu, bude ťa",
        " to stáť 20 sekúnd času. A okrem toho sú tam samozrejme vojaci. Tak do toho.",
        "\r\r",
        "HESLO: KOMINARI",
    }};

// Must have as many pieces as briefing5p and the same last piece. Only the first two pieces are
// worded differently.
const ScreenText briefing5 = {
    "\r\r\r\r\r\r\rLEVEL 5\r\r",
    {
        "Pozor ! Nasleduje posledný level.Lietadlo bude lietať",
        " naďalej. Ale občas ešte vykukne z okna napravo ozbrojený vojak. Toho musíš samozrejme",
        " zastreliť. Ak to nestihneš včas, tak prídeš o 10 sekúnd času. Ináč je všetko tak ako "
        "bolo. Tak sa snaž.",
        "\r\r",
        "HESLO: KRAB",
    }};

// Shares its lead and its last three pieces with briefing5. Its first two pieces word the opening
// another way.
const ScreenText briefing5p = {"\r\r\r\r\r\r\rLEVEL 5\r\r",
                               {
                                   "Aby si to mal ešte ťažšie, tak v tomto leveli bude lietať",
                                   " lietadlo naďalej. Ale občas ešte vykukne z okna napravo "
                                   "ozbrojený vojak. Toho musíš samozrejme",
                                   " zastreliť. Ak to nestihneš včas, tak prídeš o 10 sekúnd času. "
                                   "Ináč je všetko tak ako bolo. Tak sa snaž.",
                                   "\r\r",
                                   "HESLO: KRAB",
                               }};

// Piece 0 has two spaces after "!!!". The test checks its first 16 bytes, with ý taking two.
const ScreenText winText = {
    "\r\r\r\r\r\r\rVYHRAL SI !!!\r\r",
    {
        "Výborne !!!  Postrieľal si všetkých vojakov. Ľudia si teda môžu",
        " konečne pozrieť film. A pretože teraz sa už nemusia báť vojakov, tak sa rozhodli odkúpiť "
        "vedľajšie budovy",
        " a postaviť si nové väčšie kino. Ľudia ti poďakovali a ako odmenu ti ponúkli 7-dňový "
        "zájazd do Kašmíru s",
        " ubytovaním na pakistanskej strane. Teraz sa môžeš pozrieť na nové kino.",
    }};
