// The 224 stickers: eight themed sheets of 28, each a code point of the colour font.
#include "Stickers.h"

namespace gen {

// Both orders carry meaning for code that looks stickers up by position: the sheet's place in the
// table and the sticker's place within its 28. Inserting or swapping entries therefore changes
// what an existing pair of indices refers to. Each sticker is a single code point, so sequences
// with joiners or variation selectors do not fit. Values such as 0x1F436 lie beyond 16 bits and
// need a surrogate pair in UTF-16, while 0x2600 and its like fit one unit; code must handle both.
// A list with fewer than eight sheets would still compile and leave the rest zeroed.
const SheetInfo kSheets[8] = {
    {"Animal Friends", {
        {0x1F436, "dog"}, {0x1F431, "cat"}, {0x1F430, "rabbit"}, {0x1F439, "hamster"},
        {0x1F42D, "mouse"}, {0x1F98A, "fox"}, {0x1F43B, "bear"}, {0x1F43C, "panda"},
        {0x1F428, "koala"}, {0x1F42F, "tiger"}, {0x1F981, "lion"}, {0x1F42E, "cow"},
        {0x1F437, "pig"}, {0x1F438, "frog"}, {0x1F435, "monkey"}, {0x1F414, "chicken"},
        {0x1F424, "chick"}, {0x1F986, "duck"}, {0x1F989, "owl"}, {0x1F427, "penguin"},
        {0x1F418, "elephant"}, {0x1F992, "giraffe"}, {0x1F993, "zebra"}, {0x1F994, "hedgehog"},
        {0x1F41D, "bee"}, {0x1F98B, "butterfly"}, {0x1F41E, "ladybird"}, {0x1F40C, "snail"},
    }},
    {"Yummy Food", {
        {0x1F34E, "red apple"}, {0x1F350, "pear"}, {0x1F34A, "orange"}, {0x1F34B, "lemon"},
        {0x1F34C, "banana"}, {0x1F349, "watermelon"}, {0x1F347, "grapes"}, {0x1F353, "strawberry"},
        {0x1F352, "cherries"}, {0x1F351, "peach"}, {0x1F34D, "pineapple"}, {0x1F95D, "kiwi"},
        {0x1F955, "carrot"}, {0x1F33D, "corn"}, {0x1F966, "broccoli"}, {0x1F35E, "bread"},
        {0x1F9C0, "cheese"}, {0x1F95E, "pancakes"}, {0x1F355, "pizza"}, {0x1F354, "burger"},
        {0x1F35F, "fries"}, {0x1F37F, "popcorn"}, {0x1F369, "doughnut"}, {0x1F36A, "cookie"},
        {0x1F382, "birthday cake"}, {0x1F9C1, "cupcake"}, {0x1F366, "ice cream"}, {0x1F36D, "lollipop"},
    }},
    {"Garden & Weather", {
        {0x2600, "sun"}, {0x1F324, "sun small cloud"}, {0x26C5, "sun behind cloud"}, {0x2601, "cloud"},
        {0x1F326, "sun rain cloud"}, {0x1F327, "rain cloud"}, {0x26C8, "thunder cloud"}, {0x1F328, "snow cloud"},
        {0x2744, "snowflake"}, {0x26C4, "snowman"}, {0x1F308, "rainbow"}, {0x2614, "umbrella rain"},
        {0x1F4A7, "droplet"}, {0x1F33B, "sunflower"}, {0x1F337, "tulip"}, {0x1F339, "rose"},
        {0x1F338, "cherry blossom"}, {0x1F33C, "blossom"}, {0x1F33A, "hibiscus"}, {0x1F340, "four leaf clover"},
        {0x1F333, "tree"}, {0x1F332, "fir tree"}, {0x1F334, "palm tree"}, {0x1F335, "cactus"},
        {0x1F341, "maple leaf"}, {0x1F342, "fallen leaves"}, {0x1F344, "mushroom"}, {0x1F331, "seedling"},
    }},
    {"Things That Go", {
        {0x1F697, "car"}, {0x1F695, "taxi"}, {0x1F699, "SUV"}, {0x1F68C, "bus"},
        {0x1F68E, "trolleybus"}, {0x1F3CE, "racing car"}, {0x1F693, "police car"}, {0x1F691, "ambulance"},
        {0x1F692, "fire engine"}, {0x1F690, "minibus"}, {0x1F6FB, "pickup truck"}, {0x1F69A, "delivery truck"},
        {0x1F69B, "lorry"}, {0x1F69C, "tractor"}, {0x1F3CD, "motorcycle"}, {0x1F6F5, "scooter"},
        {0x1F6B2, "bicycle"}, {0x1F6F4, "kick scooter"}, {0x1F682, "locomotive"}, {0x1F684, "fast train"},
        {0x1F68B, "tram car"}, {0x1F681, "helicopter"}, {0x2708, "aeroplane"}, {0x1F6A0, "cable car"},
        {0x26F5, "sailboat"}, {0x1F6A4, "speedboat"}, {0x1F6A2, "ship"}, {0x1F3A0, "carousel horse"},
    }},
    {"Play Time", {
        {0x26BD, "football"}, {0x1F3C0, "basketball"}, {0x1F3C8, "american football"}, {0x26BE, "baseball"},
        {0x1F3BE, "tennis"}, {0x1F3D0, "volleyball"}, {0x1F3C9, "rugby ball"}, {0x1F94F, "flying disc"},
        {0x1F3D3, "ping pong"}, {0x1F3F8, "badminton"}, {0x26F3, "golf flag"}, {0x1FA81, "kite"},
        {0x1F6F9, "skateboard"}, {0x1F6FC, "roller skate"}, {0x26F8, "ice skate"}, {0x1F6F7, "sled"},
        {0x1F9F8, "teddy bear"}, {0x1FA80, "yo-yo"}, {0x1F3B2, "die"}, {0x1F9E9, "jigsaw"},
        {0x1FA86, "nesting dolls"}, {0x1F388, "balloon"}, {0x1F381, "present"}, {0x1F3A8, "palette"},
        {0x1F941, "drum"}, {0x1F3B8, "guitar"}, {0x1F3BA, "trumpet"}, {0x1F3B9, "keyboard"},
    }},
    {"Happy Faces", {
        {0x1F600, "grinning"}, {0x1F603, "big eyes"}, {0x1F604, "smiling eyes"}, {0x1F601, "beaming"},
        {0x1F606, "squinting laugh"}, {0x1F602, "tears of joy"}, {0x1F60A, "blush smile"}, {0x1F607, "halo"},
        {0x1F642, "slight smile"}, {0x1F609, "wink"}, {0x1F60D, "heart eyes"}, {0x1F970, "hearts"},
        {0x1F618, "blow kiss"}, {0x1F60B, "yum"}, {0x1F61B, "tongue"}, {0x1F61C, "wink tongue"},
        {0x1F92A, "zany"}, {0x1F60E, "sunglasses"}, {0x1F929, "star struck"}, {0x1F973, "party"},
        {0x1F917, "hug"}, {0x1F914, "thinking"}, {0x1F634, "sleeping"}, {0x1F632, "astonished"},
        {0x1F920, "cowboy"}, {0x1F921, "clown"}, {0x1F63A, "grinning cat"}, {0x1F63B, "heart-eyes cat"},
    }},
    {"Under the Sea", {
        {0x1F433, "spouting whale"}, {0x1F40B, "whale"}, {0x1F42C, "dolphin"}, {0x1F9AD, "seal"},
        {0x1F41F, "fish"}, {0x1F420, "tropical fish"}, {0x1F421, "blowfish"}, {0x1F988, "shark"},
        {0x1F419, "octopus"}, {0x1F991, "squid"}, {0x1F990, "shrimp"}, {0x1F99E, "lobster"},
        {0x1F980, "crab"}, {0x1F41A, "shell"}, {0x1FAB8, "coral"}, {0x1FABC, "jellyfish"},
        {0x1F422, "turtle"}, {0x1F9A6, "otter"}, {0x1F9A9, "flamingo"}, {0x1F9A2, "swan"},
        {0x1F30A, "wave"}, {0x2693, "anchor"}, {0x1F6DF, "ring buoy"}, {0x1F93F, "diving mask"},
        {0x1F3DD, "island"}, {0x1F3D6, "beach umbrella"}, {0x1F6F6, "canoe"}, {0x1FAE7, "bubbles"},
    }},
    {"Space & Fairy Tales", {
        {0x1F680, "rocket"}, {0x1F6F8, "flying saucer"}, {0x1F6F0, "satellite"}, {0x1F30D, "earth"},
        {0x1FA90, "ringed planet"}, {0x1F315, "full moon"}, {0x1F319, "crescent moon"}, {0x1F31B, "moon face"},
        {0x2B50, "star"}, {0x1F31F, "glowing star"}, {0x1F4AB, "dizzy"}, {0x1F47B, "ghost"},
        {0x1F52D, "telescope"}, {0x1F47D, "alien"}, {0x1F47E, "alien monster"}, {0x1F916, "robot"},
        {0x1F984, "unicorn"}, {0x1F409, "dragon"}, {0x1F996, "T-rex"}, {0x1F995, "sauropod"},
        {0x1F9DA, "fairy"}, {0x1F9D9, "mage"}, {0x1F9DE, "genie"}, {0x1F3F0, "castle"},
        {0x1F451, "crown"}, {0x1F52E, "crystal ball"}, {0x1FA84, "magic wand"}, {0x1F48E, "gem"},
    }},
};

}  // namespace gen
