/*
 * Defines the built-in first-name and last-name lists that each name-table window loads into its
 * hidden list Quillbank2 and copies into its table on Use Default List. Each is a single string
 * literal: names are separated by a carriage return, and no separator follows the last name. The
 * definitions are const objects at namespace scope, which on their own would have internal
 * linkage. Including DefaultLists.h first brings in its extern declarations, and that gives them
 * external linkage so other files can use them. Because Use Default List sorts after copying, a
 * name may sit anywhere in a list. Adding one needs only a carriage return before the next name.
 */
#include "DefaultLists.h"

namespace vantory {

// The built-in lists, one name per carriage return, as the hidden list of
// each table window holds them. The last-name list keeps "McLean" before
// "McGrath": Use Default List sorts what it copies, so the order here does
// not reach the user.
const char* const kFirstNameDefaults =
    "Abigail\rAdam\rAdrian\rAlan\rAlexander\rAlexandra\rAlison\rAmanda\rAmelia\rAmy\rAndrea\r"
    "Andrew\rAngela\rAnna\rAnne\rAnthony\rAudrey\rAustin\rAva\rBella\rBenjamin\rBernadette\r"
    "Blake\rBoris\rBrandon\rBrian\rCameron\rCarl\rCarol\rCaroline\rCarolyn\rCharles\rChloe\r"
    "Christian\rChristopher\rClaire\rColin\rConnor\rDan\rDavid\rDeirdre\rDiana\rDiane\rDominic\r"
    "Donna\rDorothy\rDylan\rEdward\rElizabeth\rElla\rEmily\rEmma\rEric\rEvan\rFaith\rFelicity\r"
    "Fiona\rFrank\rGabrielle\rGavin\rGordon\rGrace\rHannah\rHarry\rHeather\rIan\rIrene\rIsaac\r"
    "Jack\rJacob\rJake\rJames\rJan\rJane\rJasmine\rJason\rJennifer\rJessica\rJoan\rJoanne\rJoe\r"
    "John\rJonathan\rJoseph\rJoshua\rJulia\rJulian\rJustin\rKaren\rKatherine\rKeith\rKevin\r"
    "Kimberly\rKylie\rLauren\rLeah\rLeonard\rLiam\rLillian\rLily\rLisa\rLucas\rLuke\rMadeleine\r"
    "Maria\rMary\rMatt\rMax\rMegan\rMelanie\rMichael\rMichelle\rMolly\rNatalie\rNathan\rNeil\r"
    "Nicholas\rNicola\rOliver\rOlivia\rOwen\rOzzie\rPenelope\rPeter\rPhil\rPiers\rPippa\r"
    "Rachel\rRebecca\rRichard\rRobert\rRose\rRuth\rRyan\rSally\rSam\rSamantha\rSarah\rSean\r"
    "Sebastian\rSimon\rSonia\rSophie\rStephanie\rStephen\rSteven\rStewart\rSue\rTheresa\r"
    "Thomas\rTim\rTracey\rTrevor\rUna\rVanessa\rVictor\rVictoria\rVirginia\rWanda\rWarren\r"
    "Wendy\rWilliam\rYvonne\rZoe";

// The last-name counterpart of kFirstNameDefaults, same format. It is handed to LastNames through
// its NameTableKind and so ends up behind Suggestions2 rather than Suggestions.
const char* const kLastNameDefaults =
    "Abraham\rAllan\rAlsop\rAnderson\rArnold\rAvery\rBailey\rBaker\rBall\rBell\rBerry\rBlack\r"
    "Blake\rBond\rBower\rBrown\rBuckland\rBurgess\rButler\rCameron\rCampbell\rCarr\rChapman\r"
    "Churchill\rClark\rClarkson\rColeman\rCornish\rDavidson\rDavies\rDickens\rDowd\rDuncan\r"
    "Dyer\rEdmunds\rEllison\rFerguson\rFisher\rForsyth\rFraser\rGibson\rGill\rGlover\rGraham\r"
    "Grant\rGray\rGreene\rHamilton\rHardacre\rHarris\rHart\rHemmings\rHenderson\rHill\rHodges\r"
    "Howard\rHudson\rHughes\rHunter\rInce\rJackson\rJames\rJohnston\rJones\rKelly\rKerr\rKing\r"
    "Knox\rLambert\rLangdon\rLawrence\rLee\rLewis\rLyman\rMacDonald\rMackay\rMackenzie\r"
    "MacLeod\rManning\rMarshall\rMartin\rMathis\rMay\rMcDonald\rMcLean\rMcGrath\rMetcalfe\r"
    "Miller\rMills\rMitchell\rMorgan\rMorrison\rMurray\rNash\rNewman\rNolan\rNorth\rOgden\r"
    "Oliver\rPaige\rParr\rParsons\rPaterson\rPayne\rPeake\rPeters\rPiper\rPoole\rPowell\r"
    "Pullman\rQuinn\rRampling\rRandall\rRees\rReid\rRoberts\rRobertson\rRoss\rRussell\r"
    "Rutherford\rSanderson\rScott\rSharp\rShort\rSimpson\rSkinner\rSlater\rSmith\rSpringer\r"
    "Stewart\rSutherland\rTaylor\rTerry\rThomson\rTucker\rTurner\rUnderwood\rVance\rVaughan\r"
    "Walker\rWallace\rWalsh\rWatson\rWelch\rWhite\rWilkins\rWilson\rWright\rWyatt";

}  // namespace vantory
